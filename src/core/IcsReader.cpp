// SPDX-License-Identifier: MIT
#include "core/IcsReader.h"

#include <QList>
#include <QTimeZone>

namespace {

// Turns iCalendar text into a list of events in one pass over its lines. Physical lines are joined
// into logical ones, each is cut into name, parameters and value, and ReadIcsEvents runs a small
// state machine over them that fills one event between its BEGIN and END. Dates and times go
// through ReadWhen, which converts them to local time before any days are compared. Input that
// does not parse becomes an empty or invalid value that the next step skips.
struct ContentLine {
    QByteArray name;    // upper case
    QByteArray params;  // ";TZID=...;VALUE=DATE", as written
    QByteArray value;
};

// Lines unfolded: a line starting with a blank or a tab continues the one before.
QList<QByteArray> Unfold(const QByteArray& calendar) {
    QList<QByteArray> lines;
    for (QByteArray line : calendar.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // The join works on bytes, so a UTF-8 character cut by a fold is whole again before
        // Unescape decodes it. Just one blank is removed; further ones belong to the value.
        if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t'))) {
            lines.last() += line.mid(1);
        } else {
            lines += line;
        }
    }
    return lines;
}

ContentLine Split(const QByteArray& line) {
    // The value starts after the first colon outside a quoted parameter value.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // An empty name matches no property, so blank lines and lines without a colon drop out in the
    // callers.
    if (colon < 0) {
        return {};
    }
    const QByteArray head = line.left(colon);
    const qsizetype semicolon = head.indexOf(';');
    ContentLine content;
    content.name = (semicolon < 0 ? head : head.left(semicolon)).toUpper();
    content.params = semicolon < 0 ? QByteArray() : head.mid(semicolon);
    content.value = line.mid(colon + 1);
    return content;
}

QString Unescape(const QByteArray& value) {
    QByteArray text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has no partner and is kept. Taking pairs from the left turns
        // an escaped backslash followed by n into a backslash and the letter n, not a line break.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        text += (next == 'n' || next == 'N') ? '\n' : next;
    }
    return QString::fromUtf8(text);
}

// `name` has to be in upper case. The params start with a semicolon, so the first piece is empty
// and fails the test for an equals sign.
QByteArray Param(const QByteArray& params, QByteArrayView name) {
    for (const QByteArray& param : params.split(';')) {
        const qsizetype equals = param.indexOf('=');
        if (equals > 0 && param.left(equals).toUpper() == name) {
            QByteArray value = param.mid(equals + 1);
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

struct When {
    QDate date;
    QTime time;  // invalid for a DATE
};

// A DATE, or a DATE-TIME in UTC ("Z"), in a named zone (TZID) or floating, as local time.
When ReadWhen(const ContentLine& line) {
    const QByteArray& value = line.value;
    const QDate date =
        QDate::fromString(QString::fromLatin1(value.left(8)), QStringLiteral("yyyyMMdd"));
    if (!date.isValid()) {
        return {};
    }
    // yyyyMMddTHHmmss takes 15 characters; a shorter value counts as a plain date, whose invalid
    // time marks an all-day event.
    if (value.size() < 15 || value[8] != 'T') {
        return {date, {}};
    }
    const QTime time =
        QTime::fromString(QString::fromLatin1(value.mid(9, 6)), QStringLiteral("HHmmss"));
    if (!time.isValid()) {
        return {date, {}};
    }
    QDateTime moment;
    if (value.size() > 15 && value[15] == 'Z') {
        moment = QDateTime(date, time, QTimeZone::utc());
    } else if (const QByteArray zone = Param(line.params, "TZID"); !zone.isEmpty()) {
        // With a zone name Qt does not know, the time is taken as local.
        const QTimeZone named(zone);
        moment = named.isValid() ? QDateTime(date, time, named) : QDateTime(date, time);
    } else {
        moment = QDateTime(date, time);
    }
    // The conversion can move the day as well: 20240503T200000Z is 05:00 on 4 May at UTC+9.
    const QDateTime local = moment.toLocalTime();
    return {local.date(), local.time()};
}

}  // namespace

std::vector<IcsEvent> ReadIcsEvents(const QByteArray& calendar) {
    std::vector<IcsEvent> events;
    bool inEvent = false;
    int nested = 0;
    IcsEvent event;
    When start;
    When end;
    for (const QByteArray& raw : Unfold(calendar)) {
        const ContentLine line = Split(raw);
        if (line.name == "BEGIN") {
            if (line.value.toUpper() == "VEVENT" && !inEvent) {
                inEvent = true;
                // Reset here, so that a property this event lacks is not inherited from the one
                // before.
                event = {};
                start = {};
                end = {};
            } else if (inEvent) {
                ++nested;  // an alarm inside the event has its own properties
            }
            continue;
        }
        if (line.name == "END" && inEvent) {
            if (nested > 0) {
                --nested;
                continue;
            }
            inEvent = false;
            if (!start.date.isValid()) {
                continue;
            }
            event.firstDay = start.date;
            event.start = start.time;
            event.lastDay = start.date;
            // Without a later end day the event keeps its single day. DTSTART 20240503 with DTEND
            // 20240505 gives 4 May as the last day; an end at 10:00 on 5 May gives 5 May.
            if (end.date.isValid() && end.date > start.date) {
                // An all-day end, and a timed one at midnight, is the day after the last.
                const bool exclusive = !end.time.isValid() || end.time == QTime(0, 0);
                event.lastDay = exclusive ? end.date.addDays(-1) : end.date;
            }
            events.push_back(event);
            continue;
        }
        // Keeps out a time zone's own DTSTART as well as the properties of components nested in
        // the event.
        if (!inEvent || nested > 0) {
            continue;
        }
        if (line.name == "UID") {
            event.uid = line.value;
        } else if (line.name == "SUMMARY") {
            event.summary = Unescape(line.value);
        } else if (line.name == "DTSTART") {
            start = ReadWhen(line);
        } else if (line.name == "DTEND") {
            end = ReadWhen(line);
        } else if (line.name == "RRULE" || line.name == "RDATE") {
            event.recurring = true;
        }
    }
    return events;
}

// `name` has to be in upper case. Components are not told apart, so the first match may lie
// outside an event; a missing property and an empty one both give an empty result.
QByteArray IcsPropertyValue(const QByteArray& calendar, QByteArrayView name) {
    for (const QByteArray& raw : Unfold(calendar)) {
        const ContentLine line = Split(raw);
        if (line.name == name) {
            return line.value;
        }
    }
    return {};
}
