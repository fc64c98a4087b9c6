// SPDX-License-Identifier: MIT
#include "core/IcsWriter.h"

#include <algorithm>
#include <limits>

#include "core/IcsFormat.h"
#include "core/MonthGrid.h"

namespace {

constexpr int kLastYear = 9999;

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
    const Date date{event.year, event.month, event.day};
    out += "BEGIN:VEVENT\r\n";
    // One line buffer for every event, so that the properties that may fold cost no allocation.
    thread_local QByteArray line;
    line.clear();
    line.append("UID:", 4).append(uid);
    AppendFoldedIcsLine(out, line);
    out += "DTSTAMP:";
    out += stamp;
    out += "\r\nDTSTART;VALUE=DATE:";
    out += IcsDate(date.year, date.month, date.day);
    const Date end = NextDay(date);
    if (end.year <= kLastYear) {
        out += "\r\nDTEND;VALUE=DATE:";
        out += IcsDate(end.year, end.month, end.day);
        out += "\r\n";
    } else {
        // The day after 9999-12-31 has no four-digit year; a duration of one day says the same.
        out += "\r\nDURATION:P1D\r\n";
    }
    line.clear();
    line.append("SUMMARY:", 8).append(EscapeIcsText(event.summary));
    AppendFoldedIcsLine(out, line);
    out += "TRANSP:TRANSPARENT\r\n";
    if (event.modified.isValid()) {
        out += "LAST-MODIFIED:";
        out += IcsUtcDateTime(event.modified);
        out += "\r\nSEQUENCE:";
        out += QByteArray::number(IcsSequence(event.modified));
        out += "\r\n";
    }
    out += "END:VEVENT\r\n";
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
    calendar.reserve(events.size() + 200);
    calendar += IcsCalendarStart();
    calendar += events;
    calendar += IcsCalendarEnd();
    return calendar;
}

qint64 IcsSequence(const QDateTime& modified) {
    static const QDateTime kEpoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 seconds = kEpoch.secsTo(modified);
    return std::clamp<qint64>(seconds, 0, std::numeric_limits<qint32>::max());
}
