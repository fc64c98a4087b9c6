// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A schedule text's CP932 bytes straight to the escaped UTF-8 of an iCalendar TEXT value: the
// bytes AppendEscapedIcsText writes for DecodeScheduleText's text, without the text in between.
// An export of a thousand years writes every text this way.

// Appends the value to `out`; returns whether any byte became U+FFFD (DecodeScheduleText's
// *replaced).
bool AppendScheduleTextAsIcsText(QByteArray& out, QByteArrayView bytes);

// The same, written at `at`, which has room for IcsScheduleTextRoom(bytes.size()) bytes; returns
// the end of what it wrote.
char* WriteScheduleTextAsIcsText(char* at, QByteArrayView bytes, bool* replaced);
// A byte gives three bytes at the most (U+FFFD, or a character of U+0800 and above for a single
// byte); a pair gives three, an escape two.
constexpr qsizetype IcsScheduleTextRoom(qsizetype size) {
    return 3 * size;
}
