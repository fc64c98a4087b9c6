// SPDX-License-Identifier: MIT
#include "core/ColorSettings.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <optional>

#include "core/Atoi.h"
#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"

RgbColor g_backgroundColor{0, 0, 0};
RgbColor g_todayColor{0, 0, 0};
bool g_markHolidays = false;
bool g_showEra = false;
bool g_showRokuyo = false;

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

// An option line, without its line end: "1" turns the option on. The program has always written
// two lines only, so every existing file reads as all options off.
bool TurnsOn(QByteArray line) {
    if (line.endsWith('\n')) {
        line.chop(1);
    }
    return line == "1";
}

struct StoredSettings {
    int backgroundCode;
    int todayCode;
    bool markHolidays;
    bool showEra;
    bool showRokuyo;
};

constexpr StoredSettings kDefaultSettings{kDefaultColorCode, kDefaultColorCode, false, false,
                                          false};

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
    const QByteArray eraLine = ReadSettingsLine(file);
    const QByteArray rokuyoLine = ReadSettingsLine(file);
    return StoredSettings{SelectedCode(AtoiBytes(backgroundLine)), TodayCode(AtoiBytes(todayLine)),
                          TurnsOn(markingLine), TurnsOn(eraLine), TurnsOn(rokuyoLine)};
}

bool SaveSettings(const StoredSettings& settings) {
    QByteArray bytes = QByteArray::number(settings.backgroundCode) + "\r\n" +
                       QByteArray::number(settings.todayCode) + "\r\n";
    // The option lines up to the last one that is on, the others as "0": a file with every
    // option off stays the two-line file it always was.
    const std::array<bool, 3> options{settings.markHolidays, settings.showEra, settings.showRokuyo};
    const auto last = std::find(options.rbegin(), options.rend(), true);
    for (auto option = options.begin(); option != last.base(); ++option) {
        bytes += *option ? "1\r\n" : "0\r\n";
    }
    return SaveFileWhole(kSettingsFileName, bytes);
}

// Rewrites the file with one option changed and all else as the file holds it.
bool SaveOption(bool StoredSettings::*option, bool on) {
    std::optional<StoredSettings> stored = ReadStoredSettings();
    if (!stored) {
        return false;
    }
    (*stored).*option = on;
    return SaveSettings(*stored);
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
    g_showEra = settings.showEra;
    g_showRokuyo = settings.showRokuyo;
}

bool SaveColorSettings(int backgroundCode, int todayCode) {
    const StoredSettings stored = ReadStoredSettings().value_or(
        StoredSettings{0, 0, g_markHolidays, g_showEra, g_showRokuyo});
    return SaveSettings(
        {backgroundCode, todayCode, stored.markHolidays, stored.showEra, stored.showRokuyo});
}

bool SaveHolidayMarking(bool mark) {
    return SaveOption(&StoredSettings::markHolidays, mark);
}

bool SaveEraShown(bool show) {
    return SaveOption(&StoredSettings::showEra, show);
}

bool SaveRokuyoShown(bool show) {
    return SaveOption(&StoredSettings::showRokuyo, show);
}

void ResetColorSettingsState() {
    g_backgroundColor = RgbColor{0, 0, 0};
    g_todayColor = RgbColor{0, 0, 0};
    g_markHolidays = false;
    g_showEra = false;
    g_showRokuyo = false;
}
