// SPDX-License-Identifier: MIT
#pragma once

#include <array>

// The two colours the user chooses are stored as palette codes 1 to 5 in the first two lines of
// the file "setini" in the current folder, then three optional option lines: whether holidays
// are marked, whether the era year (和暦) is shown, whether each day's 六曜 is shown. "1" turns
// an option on; anything else, or no such line, leaves it off. The file is read once at
// start-up; a new colour choice shows at the next start, a new option choice at once. Reading
// never rewrites the file, and a file stays as short as it was until an option is turned on.

inline constexpr char kSettingsFileName[] = "setini";

struct RgbColor {
    int r;
    int g;
    int b;
};

inline constexpr int kColorCodes = 5;

// Indexed by code - 1.
inline constexpr std::array<RgbColor, kColorCodes> kBackgroundPalette{{
    {255, 255, 255},  // 1 white
    {237, 250, 240},  // 2 light green
    {255, 255, 190},  // 3 light yellow
    {239, 239, 239},  // 4 grey
    {224, 192, 224},  // 5 light pink
}};
inline constexpr std::array<RgbColor, kColorCodes> kTodayPalette{{
    {255, 0, 255},    // 1 pink
    {0, 255, 255},    // 2 light blue
    {160, 160, 160},  // 3 grey
    {0, 0, 0},        // 4 black
    {255, 255, 255},  // 5 white
}};

// The code a missing file, or a line that selects no colour, stands for.
inline constexpr int kDefaultColorCode = 1;

// Background of the calendar window and of all its labels, and the colour of today's number.
// Both are black until LoadColorSettings runs.
extern RgbColor g_backgroundColor;
extern RgbColor g_todayColor;

// Whether the calendar marks holidays, shows the era year and shows the 六曜; off until
// LoadColorSettings runs.
extern bool g_markHolidays;
extern bool g_showEra;
extern bool g_showRokuyo;

// R + 256 G + 65536 B, each component cut to its low byte, as the window layer takes colours.
unsigned PackColorRef(RgbColor color);

// Sets both colours and the three options from "setini". Each of the first two lines selects
// a colour by its code; a missing file, a missing line, or a line that holds no code from 1 to 5
// gives that colour's default; so does a file above the size limit, which is noted as left
// alone and never replaced.
void LoadColorSettings();

// Replaces "setini" with the two codes, one per line, and the option lines as the file has them
// now (when it cannot be read: as the window shows them now). False when the file could not be
// written; the former file then stays as it was.
bool SaveColorSettings(int backgroundCode, int todayCode);

// Replace "setini" with the colour codes the file selects now (the defaults where it selects
// none), the other options as the file has them, and the one option as given. The option lines
// go up to the last one that is on ("1"), the ones before it "0", so that a file with every
// option off reads as the two-line file it always was. False, with the former file as it was,
// when the file could not be written, or exists but cannot be read or is above the size limit
// (its colours would be lost).
bool SaveHolidayMarking(bool mark);
bool SaveEraShown(bool show);
bool SaveRokuyoShown(bool show);

// Restores the state of program start, for tests.
void ResetColorSettingsState();
