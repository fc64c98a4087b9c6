// SPDX-License-Identifier: MIT
#include "core/MonthGrid.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "core/Text.h"

namespace {

// Entry 0 is 0, so that the sum of entries 0 … M − 1 is the number of days before month M.
std::array<int, 13> MonthLengths(int year) {
    std::array<int, 13> lengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (IsLeapYear(year)) {
        lengths[2] = 29;
    }
    return lengths;
}

bool IsCalendarMonth(int month) {
    return month >= 1 && month <= 12;
}

bool IsGridCell(int cell) {
    return cell >= 0 && cell < kGridCells;
}

}  // namespace

// Each later test overrides the one before: 2024 is leap by the first, 1900 loses it by the
// second, and 2000 regains it by the third.
bool IsLeapYear(int year) {
    bool leap = false;
    if (year % 4 == 0) {
        leap = true;
    }
    if (year % 100 == 0) {
        leap = false;
    }
    if (year % 400 == 0) {
        leap = true;
    }
    return leap;
}

int DaysInMonth(int year, int month) {
    // The month is checked before it becomes an array index; a month outside 1 to 12 has 0 days.
    return IsCalendarMonth(month) ? MonthLengths(year)[static_cast<std::size_t>(month)] : 0;
}

int FirstWeekdayOfYear(int year) {
    // 64 bits hold the sum for every int year; division and remainder truncate toward zero.
    const std::int64_t y = year;
    // January 1st moves on one weekday a year and one more after each leap year; 0 is Sunday. For
    // 2006 the sum is 2006 + 501 − 20 + 5 = 2492, a multiple of 7, so the year starts on a Sunday.
    const std::int64_t weekday = (y + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400) % 7;
    // For early years the remainder can be −6 to −1; adding 7 brings it back into 0 to 6.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

int FirstWeekdayOfMonth(int year, int month) {
    int daysBefore = 0;
    if (IsCalendarMonth(month)) {
        const std::array<int, 13> lengths = MonthLengths(year);
        for (int m = 0; m < month; ++m) {
            daysBefore += lengths[static_cast<std::size_t>(m)];
        }
    }
    // March 2006 has 0 + 31 + 28 = 59 days before it, and (59 + 0) % 7 = 3, a Wednesday. A month
    // outside 1 to 12 gives the weekday of January 1st.
    return (daysBefore + FirstWeekdayOfYear(year)) % 7;
}

MonthLayout LayOutMonth(int year, int month) {
    return MonthLayout{FirstWeekdayOfMonth(year, month), DaysInMonth(year, month),
                       IsLeapYear(year)};
}

int CellOfDay(const MonthLayout& layout, int day) {
    // A hand-made layout may hold anything; only a weekday 0–6 and a day that can fit are placed.
    if (layout.firstWeekday < 0 || layout.firstWeekday > 6 || day < 1 || day > layout.days ||
        day > kGridCells) {
        return -1;
    }
    // Weekday 6 and day 31 give cell 36, the last of the 37. A hand-made layout with more days can
    // go past it, hence the check below.
    const int cell = layout.firstWeekday + day - 1;
    return IsGridCell(cell) ? cell : -1;
}

int DayOfCell(const MonthLayout& layout, int cell) {
    if (layout.firstWeekday < 0 || layout.firstWeekday > 6 || !IsGridCell(cell)) {
        return 0;
    }
    // The inverse of CellOfDay: with first weekday 3, cell 3 is day 1 and cell 2 comes out as 0, a
    // blank.
    const int day = cell - layout.firstWeekday + 1;
    return day >= 1 && day <= layout.days ? day : 0;
}

// The format must take exactly one int, as snprintf cannot check its arguments.
QByteArray FormatInt(const char* printfFormat, int value) {
    // The first call only measures. The second is given one byte more for the closing NUL, which
    // lands in the terminator byte that QByteArray keeps after its data.
    const int length = std::snprintf(nullptr, 0, printfFormat, value);
    if (length < 0) {
        return {};
    }
    QByteArray text(length, Qt::Uninitialized);
    std::snprintf(text.data(), static_cast<std::size_t>(length) + 1, printfFormat, value);
    return text;
}

QByteArray TodayBannerText(int year, int month, int day) {
    // The widths pad with blanks, so month 5 is written as " 5" and the banner keeps its length
    // for years of up to four digits.
    return mb(u8"本日は  ") + FormatInt("%4d", year) + mb(u8"年") + FormatInt("%2d", month) +
           mb(u8"月") + FormatInt("%2d", day) + mb(u8"  です。");
}

QByteArray LeapYearMessage() {
    return mb(u8"おめでとうございます！今年はうるう年です。");
}
