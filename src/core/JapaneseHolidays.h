// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

// Japan's days off under the national holidays law (国民の祝日に関する法律, in force 1948-07-20)
// and its amendments, computed by rule for 1948-07-20 to 2099-12-31; outside that range no day
// is a holiday, as nothing is known there. A day off is one of the 「国民の祝日」 of its year,
// a one-off day made by its own law, a 「振替休日」 after a Sunday holiday, or a 「国民の休日」
// between two holidays.
//
// The equinox days rest on the observatory's published almanac; for the years after the last
// one published they are the formula's prediction, and their names say so
// (「春分の日（予定）」).
//
// A name is a UTF-8 literal of this file's own, valid for the whole run; nullptr stands for a day
// that is not a holiday. Each answer is computed afresh from the rules in well under a
// microsecond, so painting may ask for every label.

// The last year whose equinox days are published; later ones are predictions.
inline constexpr int kLastPublishedEquinoxYear = 2027;

// The holiday's name on that date, or nullptr for an ordinary day and for a date that does not
// exist (any int is taken).
const char8_t* HolidayName(int year, int month, int day);

// One month's holiday names by day, for a shown month: computed once, then read per label.
struct MonthHolidays {
    // Index day − 1; nullptr for an ordinary day and past the month's end.
    std::array<const char8_t*, 31> names{};

    const char8_t* NameOfDay(int day) const {
        return day >= 1 && day <= 31 ? names[static_cast<std::size_t>(day - 1)] : nullptr;
    }
};

MonthHolidays HolidaysOfMonth(int year, int month);
