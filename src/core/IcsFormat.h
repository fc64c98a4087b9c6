// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

// The content-line level of iCalendar: values escaped and written as UTF-8, lines folded and
// ended with CR LF, dates and times in the forms a DATE and a UTC DATE-TIME take.

// A TEXT value: backslash, semicolon and comma are escaped, and a line break (LF, CR LF or a
// lone CR) becomes "\n". Control characters have no place in a TEXT value and arrive here
// already replaced.
QByteArray EscapeIcsText(const QString& text);
// The same, appended to `out`.
void AppendEscapedIcsText(QByteArray& out, QStringView text);

// The line with its CR LF, folded so that no line exceeds 75 octets: a continuation starts with
// one blank, which counts toward its 75. A fold never falls inside a UTF-8 character.
QByteArray FoldIcsLine(QByteArrayView line);
// The same, appended to `out`.
void AppendFoldedIcsLine(QByteArray& out, QByteArrayView line);
// The same, written at `at`, which has room for FoldedIcsLineRoom(line.size()) bytes; returns
// the end of what it wrote.
char* WriteFoldedIcsLine(char* at, QByteArrayView line);
// A fold comes after 71 bytes at the least (a cut backs off at most three bytes of a character).
constexpr qsizetype FoldedIcsLineRoom(qsizetype size) {
    return size + 3 * (size / 64) + 5;
}

// "20060502" for a date of the years 0 … 9999.
QByteArray IcsDate(int year, int month, int day);
// The same, its 8 bytes written at `at`; returns their end.
char* WriteIcsDate(char* at, int year, int month, int day);

// "20060502T103000Z": the time in UTC, to the second.
QByteArray IcsUtcDateTime(const QDateTime& time);
