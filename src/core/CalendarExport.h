// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <functional>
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

// What WriteFolderCalendar wrote.
struct WrittenFolderCalendar {
    // Every piece was written.
    bool written = false;
    int events = 0;
    // What could not become an event; its events stay empty.
    FolderEvents leftOut;
};

// The whole iCalendar file of the folder's events, FormatFolderCalendar of CollectFolderEvents,
// handed to `write` in pieces of about a MiB as the month files are read one by one: what it
// holds at a time is one month file and one piece, whatever the folder's size. Stops at the
// first piece `write` refuses.
WrittenFolderCalendar WriteFolderCalendar(const QByteArray& folder, const QByteArray& calendarId,
                                          const QDateTime& stamp,
                                          const std::function<bool(QByteArrayView)>& write);

// The whole iCalendar file of the events, each stamped with `stamp`.
QByteArray FormatFolderCalendar(const FolderEvents& events, const QByteArray& calendarId,
                                const QDateTime& stamp);
