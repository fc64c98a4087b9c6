// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <vector>

#include "core/MonthFolder.h"

// Finds a text in the schedules of every month file of a data folder. Read-only.
//
// A text matches when the query is found in it after both are brought to one form: NFKC (so
// full-width and half-width letters, digits and katakana are the same) and case folding. The
// texts are CP932; bytes that are no character never match anything but themselves shown as
// U+FFFD.

struct ScheduleMatch {
    MonthReading month;
    // The other reading of an ambiguous file name ("FNo20011": 2001-1 or 200-11); unset
    // (year -1) when the name reads one way only.
    MonthReading otherReading{-1, 0};
    int cell;
    // The day the cell shows in that month; 0 for a cell before the 1st or after the last day.
    int day;
    QString text;
};

struct ScheduleSearchResult {
    // Oldest first: by year, month and cell.
    std::vector<ScheduleMatch> matches;
    int filesRead = 0;
    int filesSkipped = 0;
    // The month files not searched, by name: above the data files' size limit, or unreadable.
    QByteArrayList tooLarge;
    QByteArrayList unreadable;
};

// The form texts are compared in.
QString SearchForm(const QString& text);

// An empty query (or one of blanks only) matches nothing.
ScheduleSearchResult SearchSchedules(const QByteArray& folder, const QString& query);

// 「2006年 5月 2日（火）」, or 「2006年 5月（37番目のマス）」 for a cell outside the month,
// followed by 「（2001年1月 または 200年11月）」 for an ambiguous file name.
QString MatchDateText(const ScheduleMatch& match);

// 「（2001年1月 または 200年11月）」 for a match in a file whose name reads two ways, else empty.
QString AmbiguityText(const ScheduleMatch& match);

// "2006-05-02", or "2006-05 #37" for a cell outside the month, as the command line prints it.
QString MatchIsoDate(const ScheduleMatch& match);
