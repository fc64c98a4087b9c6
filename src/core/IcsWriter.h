// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <vector>

// iCalendar objects of schedule texts: every non-empty text of a day is an all-day event of that
// day, shown as free time (a schedule note blocks no time of the day).

struct DayEvent {
    int year;   // 0 … 9999
    int month;  // 1 … 12
    int day;
    QString summary;
    // The change time of the month file that holds the text, in UTC: it gives the event's
    // LAST-MODIFIED and SEQUENCE, so that a later save of the month wins over an earlier import.
    QDateTime modified;
};

// One VEVENT with its UID, stamped with `stamp` (the time the object is made, UTC).
QByteArray FormatIcsEvent(const DayEvent& event, const QByteArray& uid, const QDateTime& stamp);

// The same, appended to `out`, with the stamp already in its UTC form (IcsUtcDateTime): an
// export of thousands of events formats it once.
void AppendIcsEvent(QByteArray& out, const DayEvent& event, const QByteArray& uid,
                    const QByteArray& stamp);

// The same for an event of the day whose lines are already made: the UID and SUMMARY lines
// unfolded and without their line ends ("UID:" and the UID, "SUMMARY:" and the escaped text),
// and IcsModifiedLines of its change time. An export makes them once for a month file or writes
// them straight from the file's bytes.
void AppendIcsDayEvent(QByteArray& out, int year, int month, int day, QByteArrayView uidLine,
                       QByteArrayView summaryLine, QByteArrayView modifiedLines,
                       QByteArrayView stamp);
// The same, written at `at`, which has room for IcsDayEventRoom of the lines; returns the end of
// what it wrote.
char* WriteIcsDayEvent(char* at, int year, int month, int day, QByteArrayView uidLine,
                       QByteArrayView summaryLine, QByteArrayView modifiedLines,
                       QByteArrayView stamp);
qsizetype IcsDayEventRoom(QByteArrayView uidLine, QByteArrayView summaryLine,
                          QByteArrayView modifiedLines, QByteArrayView stamp);

// The LAST-MODIFIED and SEQUENCE lines of an event whose month file changed at `modified`,
// nothing for an invalid time.
QByteArray IcsModifiedLines(const QDateTime& modified);

// A whole VCALENDAR around the already formatted events.
QByteArray FormatIcsCalendar(const QByteArray& events);
// Its lines before the events and after them.
QByteArrayView IcsCalendarStart();
QByteArrayView IcsCalendarEnd();

// The SEQUENCE of an event whose month file changed at `modified`: seconds since the start of
// 2000 (UTC), which grows with every save and fits the 31 bits a SEQUENCE may have until 2068.
qint64 IcsSequence(const QDateTime& modified);
