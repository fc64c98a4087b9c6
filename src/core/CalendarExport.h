// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>

#include <vector>

#include "core/IcsWriter.h"
#include "core/MonthFolder.h"

// The schedule texts of a whole data folder as events, and what could not become one.

enum class SkipReason {
    Unreadable,
    TooLarge,
};

struct SkippedMonthFile {
    QByteArray name;
    SkipReason reason;
    std::vector<MonthReading> readings;
};

// A name that reads two ways ("FNo20211": 2021-1 or 202-11), taken as the month nearer today.
struct AmbiguousMonthFile {
    QByteArray name;
    MonthReading taken;
    MonthReading other;
};

struct FolderEvents {
    // In date order.
    std::vector<DayEvent> events;
    std::vector<SkippedMonthFile> skipped;
    std::vector<AmbiguousMonthFile> ambiguous;
    // Texts with bytes that are no CP932 character, exported with U+FFFD in their place.
    int textsReplaced = 0;
    // Texts in cells that show no day of their month (left over from another month's layout).
    int textsOutsideMonth = 0;
};

FolderEvents CollectFolderEvents(const QByteArray& folder);

// The whole iCalendar file of the events, each stamped with `stamp`.
QByteArray FormatFolderCalendar(const FolderEvents& events, const QByteArray& calendarId,
                                const QDateTime& stamp);
