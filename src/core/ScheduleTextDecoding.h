// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// A schedule text for another program to show: CP932 decoded to Unicode, where nothing may be
// dropped or turned into something else without a mark. Bytes that are no CP932 character (a
// double-byte character cut in two, a lead byte at the end, a code CP932 leaves unassigned) and
// control characters other than tab and the line breaks each become U+FFFD. *replaced tells
// whether any did.
QString DecodeScheduleText(const QByteArray& bytes, bool* replaced);

// The control characters DecodeScheduleText replaces: all but tab and the line breaks.
constexpr bool IsUnwantedScheduleControl(char16_t code) {
    return (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || code == 0x7F;
}
