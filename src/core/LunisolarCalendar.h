// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// A day of the Japanese lunisolar calendar (旧暦) as the almanac reckons it on Japan Standard
// Time, and its 六曜, for the Gregorian days 1900-01-01 … 2100-12-31; other days have none.

struct LunarDate {
    int month;  // 1 … 12; a leap month has the number of the month before it
    int day;    // 1 … 30
    bool leap;
};

std::optional<LunarDate> LunarDateOf(int year, int month, int day);

// The day's 六曜, (month + day) mod 6 of its lunar date: 大安, 赤口, 先勝, 友引, 先負, 仏滅, as
// UTF-8; null outside 1900 … 2100 or for a day that is none (2025-02-30).
const char8_t* RokuyoOf(int year, int month, int day);
