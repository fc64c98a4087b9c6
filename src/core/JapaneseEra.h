// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <optional>

// The Japanese era year (和暦) of a Gregorian day: 明治 from 1873-01-01, when Japan took up the
// Gregorian calendar (明治6年), 大正 from 1912-07-30, 昭和 from 1926-12-25, 平成 from 1989-01-08
// and 令和 from 2019-05-01. An era begins on its first day: 2019-04-30 is 平成31年, 2019-05-01
// 令和元年. Days before 1873 have none.

struct EraYear {
    const char8_t* era;  // UTF-8, 明治 … 令和
    int year;            // 1 for the era's first year (元年)
};

std::optional<EraYear> EraYearOf(int year, int month, int day);

// The era of a month as a page title gives it: the one in force on its last day, so that the
// month an era begins in is titled by the new era (2019年5月 is 令和元年, 1989年1月 平成元年).
std::optional<EraYear> EraYearOfMonth(int year, int month);

// "令和9年", "令和元年", in CP932.
QByteArray EraYearText(const EraYear& eraYear);
