// SPDX-License-Identifier: MIT
#include "core/LunisolarCalendar.h"

#include <QDate>
#include <algorithm>
#include <array>

#include "core/LunisolarTable.h"

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

constexpr std::int64_t FirstDayOf(std::uint32_t entry) {
    // The low five bits hold the leap flag and month number, so the shift leaves the Julian day.
    // Widening to a signed 64-bit value lets it be compared with QDate's day number without a sign
    // conversion.
    return entry >> 5;
}

// Indexed by the remainder of (month + day) / 6, so the order is fixed: lunar 1/1 gives 2, 先勝.
constexpr std::array<const char8_t*, 6> kRokuyo{u8"大安", u8"赤口", u8"先勝",
                                                u8"友引", u8"先負", u8"仏滅"};

}  // namespace

std::optional<LunarDate> LunarDateOf(int year, int month, int day) {
    if (year < kFirstYear || year > kLastYear || !QDate::isValid(year, month, day)) {
        return std::nullopt;
    }
    const std::int64_t julianDay = QDate(year, month, day).toJulianDay();
    const std::uint32_t* begin = kLunarMonths;
    const std::uint32_t* end = kLunarMonths + kLunarMonthEntries;
    // The first month starting after the day; the day lies in the one before it. The table's
    // first month holds 1900-01-01 and its last entry starts after 2100-12-31.
    const std::uint32_t* next = std::upper_bound(
        begin, end, julianDay,
        [](std::int64_t day, std::uint32_t entry) { return day < FirstDayOf(entry); });
    // Either end means that no entry pair encloses the day. This also keeps the step back to next
    // - 1 inside the table.
    if (next == begin || next == end) {
        return std::nullopt;
    }
    const std::uint32_t entry = *(next - 1);
    return LunarDate{static_cast<int>(entry & 15u),
                     static_cast<int>(julianDay - FirstDayOf(entry)) + 1, (entry & 16u) != 0};
}

const char8_t* RokuyoOf(int year, int month, int day) {
    const std::optional<LunarDate> lunar = LunarDateOf(year, month, day);
    // Lunar 4/5 gives 9 % 6 = 3, 友引. A leap month counts with its plain number.
    return lunar ? kRokuyo[static_cast<size_t>((lunar->month + lunar->day) % 6)] : nullptr;
}
