// SPDX-License-Identifier: MIT
#include "core/ScheduleSearch.h"

#include <algorithm>
#include <tuple>

#include "core/GridCells.h"
#include "core/MonthGrid.h"
#include "core/Text.h"

namespace {

auto SortKey(const ScheduleMatch& match) {
    return std::tuple(match.month.year, match.month.month, match.cell);
}

QString Padded(int value) {
    return QStringLiteral("%1").arg(value, 2);
}

}  // namespace

QString SearchForm(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

ScheduleSearchResult SearchSchedules(const QByteArray& folder, const QString& query) {
    ScheduleSearchResult result;
    const QString wanted = SearchForm(query);
    if (wanted.trimmed().isEmpty()) {
        return result;
    }
    for (const MonthFileEntry& entry : ListMonthFiles(folder)) {
        const MonthFileTexts file = ReadMonthFileTexts(folder, entry.name);
        if (file.status != MonthTextsStatus::Read) {
            ++result.filesSkipped;
            (file.status == MonthTextsStatus::TooLarge ? result.tooLarge : result.unreadable)
                .append(entry.name);
            continue;
        }
        ++result.filesRead;
        for (int cell = 0; cell < kGridCells; ++cell) {
            const QByteArray& bytes = file.texts[static_cast<std::size_t>(cell)];
            if (bytes.isEmpty()) {
                continue;
            }
            const QString text = FromCp932(bytes);
            if (!SearchForm(text).contains(wanted)) {
                continue;
            }
            for (const MonthReading& reading : entry.readings) {
                const int day = DayOfCell(LayOutMonth(reading.year, reading.month), cell);
                ScheduleMatch match{reading, {-1, 0}, cell, day, text};
                for (const MonthReading& other : entry.readings) {
                    if (other.year != reading.year) {
                        match.otherReading = other;
                    }
                }
                result.matches.push_back(std::move(match));
            }
        }
    }
    std::stable_sort(
        result.matches.begin(), result.matches.end(),
        [](const ScheduleMatch& a, const ScheduleMatch& b) { return SortKey(a) < SortKey(b); });
    return result;
}

QString MatchDateText(const ScheduleMatch& match) {
    static const QString kWeekdays[kGridColumns] = {
        QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
        QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
    QString text = QStringLiteral("%1年%2月").arg(match.month.year).arg(Padded(match.month.month));
    if (match.day > 0) {
        text += QStringLiteral("%1日（%2）")
                    .arg(Padded(match.day), kWeekdays[match.cell % kGridColumns]);
    } else {
        text += QStringLiteral("（%1番目のマス）").arg(match.cell + 1);
    }
    return text + AmbiguityText(match);
}

QString AmbiguityText(const ScheduleMatch& match) {
    if (match.otherReading.year < 0) {
        return {};
    }
    // The longer year first, as the readings come.
    const bool longerFirst = match.month.year > match.otherReading.year;
    const MonthReading& first = longerFirst ? match.month : match.otherReading;
    const MonthReading& second = longerFirst ? match.otherReading : match.month;
    return QStringLiteral("（%1年%2月 または %3年%4月）")
        .arg(first.year)
        .arg(first.month)
        .arg(second.year)
        .arg(second.month);
}

QString MatchIsoDate(const ScheduleMatch& match) {
    const QString month = QStringLiteral("%1-%2")
                              .arg(match.month.year, 4, 10, QLatin1Char('0'))
                              .arg(match.month.month, 2, 10, QLatin1Char('0'));
    if (match.day > 0) {
        return month + QStringLiteral("-%1").arg(match.day, 2, 10, QLatin1Char('0'));
    }
    return month + QStringLiteral(" #%1").arg(match.cell + 1);
}
