// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// The events of an iCalendar object as another client wrote them: lines unfolded, the TEXT of
// the summary unescaped, the start and end in this machine's local time. Only what a day's text
// needs is read; what is not understood is passed over, never an error.

struct IcsEvent {
    QByteArray uid;
    QString summary;
    QDate firstDay;  // local
    QDate lastDay;   // local, inclusive; the first day for an event of one day
    // The local start time, for an event that has one (invalid for an all-day event).
    QTime start;
    bool recurring = false;
};

// The VEVENTs of the object, in the order written. An event without a start is left out.
std::vector<IcsEvent> ReadIcsEvents(const QByteArray& calendar);

// The raw (still escaped) value of the first property of that name in the object, unfolded.
QByteArray IcsPropertyValue(const QByteArray& calendar, QByteArrayView name);
