// SPDX-License-Identifier: MIT
#include "core/JapaneseEra.h"

#include <QDate>
#include <array>

#include "core/Text.h"

namespace {

// Finds the era year of a day by walking a table of era starts and taking the first one the day
// has reached, then writes it as text. EraYearOfMonth asks the same question for the month's last
// day.
struct Era {
    const char8_t* name;
    int year;
    int month;
    int day;
    // The Gregorian year of the era's first year: 明治 counts from 1868, before the table starts.
    int firstYear;
};

// Newest first.
constexpr std::array<Era, 5> kEras{{
    {u8"令和", 2019, 5, 1, 2019},
    {u8"平成", 1989, 1, 8, 1989},
    {u8"昭和", 1926, 12, 25, 1926},
    {u8"大正", 1912, 7, 30, 1912},
    {u8"明治", 1873, 1, 1, 1868},
}};

bool StartedBy(const Era& era, int year, int month, int day) {
    if (year != era.year) {
        return year > era.year;
    }
    return month != era.month ? month > era.month : day >= era.day;
}

}  // namespace

std::optional<EraYear> EraYearOf(int year, int month, int day) {
    for (const Era& era : kEras) {
        // The first match is the right one only while the table stays newest first. 1873 gives
        // 1873 − 1868 + 1 = 6.
        if (StartedBy(era, year, month, day)) {
            return EraYear{era.name, year - era.firstYear + 1};
        }
    }
    return std::nullopt;
}

std::optional<EraYear> EraYearOfMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return std::nullopt;
    }
    return EraYearOf(year, month, QDate(year, month, 1).daysInMonth());
}

QByteArray EraYearText(const EraYear& eraYear) {
    // The first year is written 元 instead of 1.
    const QByteArray year = eraYear.year == 1 ? mb(u8"元") : QByteArray::number(eraYear.year);
    return mb(eraYear.era) + year + mb(u8"年");
}
