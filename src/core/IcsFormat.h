// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The content-line level of iCalendar: values escaped and written as UTF-8, lines folded and
// ended with CR LF, dates and times in the forms a DATE and a UTC DATE-TIME take.

// A TEXT value: backslash, semicolon and comma are escaped, and a line break (LF, CR LF or a
// lone CR) becomes "\n". Control characters have no place in a TEXT value and arrive here
// already replaced.
QByteArray EscapeIcsText(const QString& text);

// The line with its CR LF, folded so that no line exceeds 75 octets: a continuation starts with
// one blank, which counts toward its 75. A fold never falls inside a UTF-8 character.
QByteArray FoldIcsLine(QByteArrayView line);
// The same, appended to `out`.
void AppendFoldedIcsLine(QByteArray& out, QByteArrayView line);

// "20060502" for a date of the years 0 … 9999.
QByteArray IcsDate(int year, int month, int day);

// "20060502T103000Z": the time in UTC, to the second.
QByteArray IcsUtcDateTime(const QDateTime& time);
