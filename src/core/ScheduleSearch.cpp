// SPDX-License-Identifier: MIT
#include "core/ScheduleSearch.h"

#include <algorithm>
#include <tuple>

#include "core/GridCells.h"
#include "core/MonthGrid.h"
#include "core/ScheduleSearchFile.h"
#include "core/ScheduleSearchMatcher.h"

namespace {

// Searches the month files of a folder for a text and words the matches as dates. SearchSchedules
// normalizes the query, reads the files one by one, and lets the matcher rule out a whole file
// before testing its cells. Each matching cell yields one match per reading of the file name, and
// SortKey then orders them all. MatchDateText and MatchIsoDate show a cell number counted from 1
// when the match has no day.
auto SortKey(const ScheduleMatch& match) {
    return std::tuple(match.month.year, match.month.month, match.cell);
}

// Pads with a blank, not a zero: 5 becomes " 5".
QString Padded(int value) {
    return QStringLiteral("%1").arg(value, 2);
}

}  // namespace

// For example, a full-width "Ａ" becomes "A" by NFKC and then "a" by case folding.
QString SearchForm(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

ScheduleSearchResult SearchSchedules(const QByteArray& folder, const QString& query) {
    ScheduleSearchResult result;
    const QString wanted = SearchForm(query);
    // Trimming serves this test only; blanks around a longer query remain part of what is searched
    // for.
    if (wanted.trimmed().isEmpty()) {
        return result;
    }
    ScheduleSearchMatcher matcher(wanted);
    ScheduleSearchFile file;
    for (const MonthFileEntry& entry : ListMonthFiles(folder)) {
        const MonthTextsStatus status = file.Read(PathInFolder(folder, entry.name));
        if (status != MonthTextsStatus::Read) {
            ++result.filesSkipped;
            (status == MonthTextsStatus::TooLarge ? result.tooLarge : result.unreadable)
                .append(entry.name);
            continue;
        }
        // Counted before the test on the whole contents, so a file ruled out there still counts as
        // read.
        ++result.filesRead;
        if (!matcher.MayMatchWithin(file.Contents())) {
            continue;
        }
        for (int cell = 0; cell < kGridCells; ++cell) {
            const QByteArrayView bytes = file.Text(cell);
            if (bytes.isEmpty()) {
                continue;
            }
            if (!matcher.Matches(bytes)) {
                continue;
            }
            const QString text = ScheduleSearchMatcher::CellText(bytes);
            // A hit in "FNo20011" gives two matches, 2001-1 and 200-11. The day is worked out for
            // each, as the same cell falls on different days in the two months.
            for (const MonthReading& reading : entry.readings) {
                const int day = DayOfCell(LayOutMonth(reading.year, reading.month), cell);
                ScheduleMatch match{reading, {-1, 0}, cell, day, text};
                for (const MonthReading& other : entry.readings) {
                    // Two readings split the digits at different places, so the year alone tells
                    // them apart. With a single reading, otherReading stays unset.
                    if (other.year != reading.year) {
                        match.otherReading = other;
                    }
                }
                result.matches.push_back(std::move(match));
            }
        }
    }
    // Sorting is needed because an ambiguous file adds its two months alternately. Matches with
    // equal keys keep the order in which they were found.
    std::stable_sort(
        result.matches.begin(), result.matches.end(),
        [](const ScheduleMatch& a, const ScheduleMatch& b) { return SortKey(a) < SortKey(b); });
    return result;
}

QString MatchDateText(const ScheduleMatch& match) {
    // Indexed by grid column, Sunday first: 2 May 2006 is in cell 2, and 2 % 7 = 2 gives 火.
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
    // Both matches of an ambiguous file thus show the same text, whichever reading they stand for.
    const MonthReading& first = longerFirst ? match.month : match.otherReading;
    const MonthReading& second = longerFirst ? match.otherReading : match.month;
    return QStringLiteral("（%1年%2月 または %3年%4月）")
        .arg(first.year)
        .arg(first.month)
        .arg(second.year)
        .arg(second.month);
}

// Pads with zeros, so year 200, month 11 gives "0200-11". Cells count from 0, so cell 36 is shown
// as "#37".
QString MatchIsoDate(const ScheduleMatch& match) {
    const QString month = QStringLiteral("%1-%2")
                              .arg(match.month.year, 4, 10, QLatin1Char('0'))
                              .arg(match.month.month, 2, 10, QLatin1Char('0'));
    if (match.day > 0) {
        return month + QStringLiteral("-%1").arg(match.day, 2, 10, QLatin1Char('0'));
    }
    return month + QStringLiteral(" #%1").arg(match.cell + 1);
}
