// SPDX-License-Identifier: MIT
#include "core/IcsWriter.h"

#include <algorithm>
#include <limits>

#include "core/IcsFormat.h"
#include "core/MonthGrid.h"

namespace {

// Builds the VEVENT text of one-day, all-day events and the VCALENDAR lines around it. Each event
// ends up in WriteIcsDayEvent, which copies fixed pieces and prepared lines into a buffer sized
// with IcsDayEventRoom; AppendIcsDayEvent does that sizing and trims what is left over.
// AppendIcsEvent prepares the lines from a DayEvent, while callers that already hold them can
// start one step later. The pieces carry each other's line ends, so their order and the room have
// to change together.
constexpr int kLastYear = 9999;

// Plain numbers can hold year 0, which QDate does not have, and the year 10000 that NextDay gives
// for 9999-12-31.
struct Date {
    int year;
    int month;
    int day;
};

Date NextDay(const Date& date) {
    if (date.day < DaysInMonth(date.year, date.month)) {
        return {date.year, date.month, date.day + 1};
    }
    if (date.month < 12) {
        return {date.year, date.month + 1, 1};
    }
    return {date.year + 1, 1, 1};
}

}  // namespace

void AppendIcsEvent(QByteArray& out, const DayEvent& event, const QByteArray& uid,
                    const QByteArray& stamp) {
    // The lines are made in buffers kept from event to event: an export of thousands of events
    // allocates nothing for each.
    thread_local QByteArray uidLine;
    // resize(0) keeps the allocated memory for the next event, where clear() would release it.
    uidLine.resize(0);
    uidLine.append("UID:", 4).append(uid);
    thread_local QByteArray summaryLine;
    summaryLine.resize(0);
    summaryLine.append("SUMMARY:", 8);
    AppendEscapedIcsText(summaryLine, event.summary);
    // A month file's events share their change time.
    thread_local QDateTime lastModified;
    thread_local QByteArray modifiedLines;
    if (!event.modified.isValid()) {
        // Empty also means that nothing is cached: the next valid time makes the lines again even
        // if it equals lastModified.
        modifiedLines.clear();
    } else if (modifiedLines.isEmpty() || event.modified != lastModified) {
        lastModified = event.modified;
        modifiedLines = IcsModifiedLines(event.modified);
    }
    AppendIcsDayEvent(out, event.year, event.month, event.day, uidLine, summaryLine, modifiedLines,
                      stamp);
}

QByteArray IcsModifiedLines(const QDateTime& modified) {
    if (!modified.isValid()) {
        return {};
    }
    return "LAST-MODIFIED:" + IcsUtcDateTime(modified) +
           "\r\nSEQUENCE:" + QByteArray::number(IcsSequence(modified)) + "\r\n";
}

namespace {

// The stamp and the dates come without line ends, so the piece after the stamp or the start date
// opens with the CR LF that closes it. Folded lines bring their own.
constexpr QByteArrayView kBegin = "BEGIN:VEVENT\r\n";
constexpr QByteArrayView kStamp = "DTSTAMP:";
constexpr QByteArrayView kStart = "\r\nDTSTART;VALUE=DATE:";
constexpr QByteArrayView kEnd = "\r\nDTEND;VALUE=DATE:";
constexpr QByteArrayView kDuration = "\r\nDURATION:P1D\r\n";
constexpr QByteArrayView kTransparent = "TRANSP:TRANSPARENT\r\n";
constexpr QByteArrayView kEndEvent = "END:VEVENT\r\n";

}  // namespace

qsizetype IcsDayEventRoom(QByteArrayView uidLine, QByteArrayView summaryLine,
                          QByteArrayView modifiedLines, QByteArrayView stamp) {
    // An upper bound: it counts both the DTEND and the DURATION form, though an event gets just
    // one. Any piece added to WriteIcsDayEvent has to be added here too, or the write runs past
    // the buffer.
    return kBegin.size() + FoldedIcsLineRoom(uidLine.size()) + kStamp.size() + stamp.size() +
           kStart.size() + 8 + kEnd.size() + 8 + 2 + kDuration.size() +
           FoldedIcsLineRoom(summaryLine.size()) + kTransparent.size() + modifiedLines.size() +
           kEndEvent.size();
}

char* WriteIcsDayEvent(char* at, int year, int month, int day, QByteArrayView uidLine,
                       QByteArrayView summaryLine, QByteArrayView modifiedLines,
                       QByteArrayView stamp) {
    const auto put = [&at](QByteArrayView bytes) {
        at = std::copy(bytes.data(), bytes.data() + bytes.size(), at);
    };
    const Date date{year, month, day};
    put(kBegin);
    at = WriteFoldedIcsLine(at, uidLine);
    put(kStamp);
    put(stamp);
    put(kStart);
    at = WriteIcsDate(at, date.year, date.month, date.day);
    // DTEND names the first day after the event, so a text of 2024-05-03 ends on 20240504.
    const Date end = NextDay(date);
    if (end.year <= kLastYear) {
        put(kEnd);
        at = WriteIcsDate(at, end.year, end.month, end.day);
        put("\r\n");
    } else {
        // The day after 9999-12-31 has no four-digit year; a duration of one day says the same.
        put(kDuration);
    }
    at = WriteFoldedIcsLine(at, summaryLine);
    put(kTransparent);
    put(modifiedLines);
    put(kEndEvent);
    return at;
}

// The event is written into room made once.
void AppendIcsDayEvent(QByteArray& out, int year, int month, int day, QByteArrayView uidLine,
                       QByteArrayView summaryLine, QByteArrayView modifiedLines,
                       QByteArrayView stamp) {
    // The views must not point into `out`, since this resize may move its memory. The second
    // resize cuts the unused room off, so the next event follows directly.
    const qsizetype start = out.size();
    out.resize(start + IcsDayEventRoom(uidLine, summaryLine, modifiedLines, stamp));
    out.resize(WriteIcsDayEvent(out.data() + start, year, month, day, uidLine, summaryLine,
                                modifiedLines, stamp) -
               out.constData());
}

QByteArray FormatIcsEvent(const DayEvent& event, const QByteArray& uid, const QDateTime& stamp) {
    QByteArray lines;
    AppendIcsEvent(lines, event, uid, IcsUtcDateTime(stamp));
    return lines;
}

QByteArrayView IcsCalendarStart() {
    return "BEGIN:VCALENDAR\r\n"
           "VERSION:2.0\r\n"
           "PRODID:-//Okurimo developers//Okurimo//JA\r\n"
           "CALSCALE:GREGORIAN\r\n"
           "X-WR-CALNAME:Okurimo\r\n";
}

QByteArrayView IcsCalendarEnd() {
    return "END:VCALENDAR\r\n";
}

QByteArray FormatIcsCalendar(const QByteArray& events) {
    QByteArray calendar;
    // The lines around the events take 130 bytes, so 200 spare bytes let the whole calendar fit in
    // one allocation.
    calendar.reserve(events.size() + 200);
    calendar += IcsCalendarStart();
    calendar += events;
    calendar += IcsCalendarEnd();
    return calendar;
}

qint64 IcsSequence(const QDateTime& modified) {
    static const QDateTime kEpoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // A time before 2000 gives a negative count and becomes 0, and a very late one stops at
    // 2147483647. 2000-01-02 00:00 UTC gives 86400.
    const qint64 seconds = kEpoch.secsTo(modified);
    return std::clamp<qint64>(seconds, 0, std::numeric_limits<qint32>::max());
}
