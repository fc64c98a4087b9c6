// SPDX-License-Identifier: MIT
#include "core/EraTexts.h"

#include "core/JapaneseEra.h"
#include "core/MonthGrid.h"
#include "core/Text.h"

// Builds both texts around an era lookup that may return nothing. The banner then hands the whole
// text over to TodayBannerText, while the month reading swaps only its year part.
QByteArray EraTodayBannerText(int year, int month, int day) {
    const std::optional<EraYear> era = EraYearOf(year, month, day);
    if (!era) {
        return TodayBannerText(year, month, day);
    }
    // 元 is as wide as two digits.
    const QByteArray eraYear = era->year == 1 ? mb(u8"元") : FormatInt("%2d", era->year);
    return mb(u8"本日は  ") + mb(era->era) + eraYear + mb(u8"年") + FormatInt("%2d", month) +
           mb(u8"月") + FormatInt("%2d", day) + mb(u8"  です。");
}

QByteArray EraMonthReading(int year, int month) {
    const std::optional<EraYear> era = EraYearOfMonth(year, month);
    // EraYearText brings its own 年, so only the plain Gregorian number has it added here.
    const QByteArray yearText = era ? EraYearText(*era) : QByteArray::number(year) + mb(u8"年");
    return yearText + QByteArray::number(month) + mb(u8"月");
}
