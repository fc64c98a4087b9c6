// SPDX-License-Identifier: MIT
#include "core/ColorSettings.h"

#include <QByteArray>
#include <QFile>
#include <optional>

#include "core/Atoi.h"
#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"

RgbColor g_backgroundColor{0, 0, 0};
RgbColor g_todayColor{0, 0, 0};
bool g_markHolidays = false;

namespace {

// The settings were read with a 20-byte line buffer: one read takes at most 19 characters, up
// to and including the line end, so a longer first line goes on into the second read. CR LF
// counts as one character, as text mode hands it over as a single line feed.
constexpr int kLineReadLimit = 19;

QByteArray ReadSettingsLine(QIODevice& device) {
    QByteArray line;
    char c = 0;
    while (line.size() < kLineReadLimit && device.getChar(&c)) {
        if (c == '\r') {
            char next = 0;
            if (device.peek(&next, 1) == 1 && next == '\n') {
                device.getChar(&c);
            }
        }
        line += c;
        if (c == '\n') {
            break;
        }
    }
    return line;
}

// The code a line's number stands for: itself when it selects a colour, else the default.
int SelectedCode(int number) {
    return number >= 1 && number <= kColorCodes ? number : kDefaultColorCode;
}

// A today code that selects nothing, as read from the file: today's number then keeps the colour
// it had before loading, black. (A background that selects nothing takes the default instead:
// black labels on a black window could not be read.)
constexpr int kNoTodayCode = 0;

int TodayCode(int number) {
    return number >= 1 && number <= kColorCodes ? number : kNoTodayCode;
}

RgbColor PaletteColor(const std::array<RgbColor, kColorCodes>& palette, int code) {
    return palette[static_cast<size_t>(SelectedCode(code) - 1)];
}

RgbColor TodayColor(int code) {
    return code == kNoTodayCode ? RgbColor{0, 0, 0} : PaletteColor(kTodayPalette, code);
}

// The third read, without its line end. The program has always written two lines only, so
// every existing file reads as not marking.
bool MarksHolidays(QByteArray line) {
    if (line.endsWith('\n')) {
        line.chop(1);
    }
    return line == "1";
}

struct StoredSettings {
    int backgroundCode;
    int todayCode;
    bool markHolidays;
};

constexpr StoredSettings kDefaultSettings{kDefaultColorCode, kDefaultColorCode, false};

// What "setini" holds now, with the defaults when there is none. Empty when there is one that
// cannot be read or is above the size limit: what it holds is unknown.
std::optional<StoredSettings> ReadStoredSettings(FileSeen* seen = nullptr) {
    QFile file;
    const FileSeen found = OpenDataFile(file, kSettingsFileName).seen;
    if (seen != nullptr) {
        *seen = found;
    }
    if (found == FileSeen::Absent) {
        return kDefaultSettings;
    }
    if (found != FileSeen::Read) {
        return std::nullopt;
    }
    const QByteArray backgroundLine = ReadSettingsLine(file);
    const QByteArray todayLine = ReadSettingsLine(file);
    const QByteArray markingLine = ReadSettingsLine(file);
    return StoredSettings{SelectedCode(AtoiBytes(backgroundLine)), TodayCode(AtoiBytes(todayLine)),
                          MarksHolidays(markingLine)};
}

bool SaveSettings(const StoredSettings& settings) {
    QByteArray bytes = QByteArray::number(settings.backgroundCode) + "\r\n" +
                       QByteArray::number(settings.todayCode) + "\r\n";
    if (settings.markHolidays) {
        bytes += "1\r\n";
    }
    return SaveFileWhole(kSettingsFileName, bytes);
}

}  // namespace

unsigned PackColorRef(RgbColor color) {
    const auto lowByte = [](int component) { return static_cast<unsigned>(component) & 0xFFu; };
    return lowByte(color.r) | (lowByte(color.g) << 8) | (lowByte(color.b) << 16);
}

void LoadColorSettings() {
    FileSeen seen = FileSeen::Absent;
    const StoredSettings settings = ReadStoredSettings(&seen).value_or(kDefaultSettings);
    if (seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(kSettingsFileName);
    }
    g_backgroundColor = PaletteColor(kBackgroundPalette, settings.backgroundCode);
    g_todayColor = TodayColor(settings.todayCode);
    g_markHolidays = settings.markHolidays;
}

bool SaveColorSettings(int backgroundCode, int todayCode) {
    const std::optional<StoredSettings> stored = ReadStoredSettings();
    return SaveSettings(
        {backgroundCode, todayCode, stored ? stored->markHolidays : g_markHolidays});
}

bool SaveHolidayMarking(bool mark) {
    const std::optional<StoredSettings> stored = ReadStoredSettings();
    return stored && SaveSettings({stored->backgroundCode, stored->todayCode, mark});
}

void ResetColorSettingsState() {
    g_backgroundColor = RgbColor{0, 0, 0};
    g_todayColor = RgbColor{0, 0, 0};
    g_markHolidays = false;
}
