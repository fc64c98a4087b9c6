#include "core/ColorSettings.h"

#include <QByteArray>
#include <QFile>

#include "core/Atoi.h"
#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"

RgbColor g_backgroundColor{0, 0, 0};
RgbColor g_todayColor{0, 0, 0};

namespace {

const QByteArray kSettingsFileName = "setini";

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

RgbColor PaletteColor(const std::array<RgbColor, kColorCodes>& palette, int code) {
    const bool selects = code >= 1 && code <= kColorCodes;
    return palette[static_cast<size_t>((selects ? code : kDefaultColorCode) - 1)];
}

}  // namespace

unsigned PackColorRef(RgbColor color) {
    const auto lowByte = [](int component) { return static_cast<unsigned>(component) & 0xFFu; };
    return lowByte(color.r) | (lowByte(color.g) << 8) | (lowByte(color.b) << 16);
}

void LoadColorSettings() {
    QFile file;
    QByteArray backgroundLine;
    QByteArray todayLine;
    const FileSeen seen = OpenDataFile(file, kSettingsFileName).seen;
    if (seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(kSettingsFileName);
    }
    if (seen == FileSeen::Read) {
        backgroundLine = ReadSettingsLine(file);
        todayLine = ReadSettingsLine(file);
    }
    g_backgroundColor = PaletteColor(kBackgroundPalette, AtoiBytes(backgroundLine));
    g_todayColor = PaletteColor(kTodayPalette, AtoiBytes(todayLine));
}

bool SaveColorSettings(int backgroundCode, int todayCode) {
    return SaveFileWhole(kSettingsFileName, QByteArray::number(backgroundCode) + "\r\n" +
                                                QByteArray::number(todayCode) + "\r\n");
}

void ResetColorSettingsState() {
    g_backgroundColor = RgbColor{0, 0, 0};
    g_todayColor = RgbColor{0, 0, 0};
}
