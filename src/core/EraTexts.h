// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Texts that give the era year (和暦) in place of, or beside, the Gregorian year, in CP932. Each
// falls back to the Gregorian form for a day before the eras are counted (1873).

// The today banner with the era: 「本日は  令和 9年 1月12  です。」, the era year right-aligned
// in two places as the banner's month and day are, 「令和元年」 in an era's first year.
QByteArray EraTodayBannerText(int year, int month, int day);

// A month as a screen reader hears it when the month changes: 「令和9年1月」 (「2027年1月」
// without an era).
QByteArray EraMonthReading(int year, int month);
