#include "core/IcsWriter.h"

#include <algorithm>
#include <limits>

#include "calendar/MonthGrid.h"
#include "core/IcsFormat.h"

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

QByteArray FormatIcsEvent(const DayEvent& event, const QByteArray& uid, const QDateTime& stamp) {
    const Date date{event.year, event.month, event.day};
    QByteArray lines = "BEGIN:VEVENT\r\n";
    lines += FoldIcsLine("UID:" + uid);
    lines += "DTSTAMP:" + IcsUtcDateTime(stamp) + "\r\n";
    lines += "DTSTART;VALUE=DATE:" + IcsDate(date.year, date.month, date.day) + "\r\n";
    const Date end = NextDay(date);
    if (end.year <= kLastYear) {
        lines += "DTEND;VALUE=DATE:" + IcsDate(end.year, end.month, end.day) + "\r\n";
    } else {
        // The day after 9999-12-31 has no four-digit year; a duration of one day says the same.
        lines += "DURATION:P1D\r\n";
    }
    lines += FoldIcsLine("SUMMARY:" + EscapeIcsText(event.summary));
    lines += "TRANSP:TRANSPARENT\r\n";
    if (event.modified.isValid()) {
        lines += "LAST-MODIFIED:" + IcsUtcDateTime(event.modified) + "\r\n";
        lines += "SEQUENCE:" + QByteArray::number(IcsSequence(event.modified)) + "\r\n";
    }
    lines += "END:VEVENT\r\n";
    return lines;
}

QByteArray FormatIcsCalendar(const QByteArray& events) {
    QByteArray calendar;
    calendar.reserve(events.size() + 200);
    calendar +=
        "BEGIN:VCALENDAR\r\n"
        "VERSION:2.0\r\n"
        "PRODID:-//Okurimo developers//Okurimo//JA\r\n"
        "CALSCALE:GREGORIAN\r\n"
        "X-WR-CALNAME:Okurimo\r\n";
    calendar += events;
    calendar += "END:VCALENDAR\r\n";
    return calendar;
}

qint64 IcsSequence(const QDateTime& modified) {
    static const QDateTime kEpoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 seconds = kEpoch.secsTo(modified);
    return std::clamp<qint64>(seconds, 0, std::numeric_limits<qint32>::max());
}
