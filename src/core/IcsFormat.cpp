// SPDX-License-Identifier: MIT
#include "core/IcsFormat.h"

#include <algorithm>

namespace {

constexpr qsizetype kMaxLineOctets = 75;

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Writes the value's last `width` decimal digits, zero-padded, at `at`.
void AppendDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

// The characters escaped are all ASCII, so the UTF-8 bytes can be escaped as they are.
QByteArray EscapeIcsText(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    const auto special = [](char c) {
        return c == '\\' || c == ';' || c == ',' || c == '\r' || c == '\n';
    };
    if (std::none_of(utf8.cbegin(), utf8.cend(), special)) {
        return utf8;
    }
    // At most two bytes for every byte.
    QByteArray escaped(utf8.size() * 2, Qt::Uninitialized);
    char* out = escaped.data();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i;
            }
            *out++ = '\\';
            *out++ = 'n';
            continue;
        }
        if (special(c)) {
            *out++ = '\\';
        }
        *out++ = c;
    }
    escaped.truncate(out - escaped.data());
    return escaped;
}

void AppendFoldedIcsLine(QByteArray& out, QByteArrayView line) {
    qsizetype start = 0;
    qsizetype room = kMaxLineOctets;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // Back off to the first byte of the character the cut would split.
        while (end > start && IsUtf8Continuation(line[end])) {
            --end;
        }
        if (end == start) {
            end = start + room;  // no character boundary at all: the input is no UTF-8
        }
        out.append(line.sliced(start, end - start));
        out.append("\r\n ", 3);
        start = end;
        room = kMaxLineOctets - 1;
    }
    out.append(line.sliced(start));
    out.append("\r\n", 2);
}

QByteArray FoldIcsLine(QByteArrayView line) {
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 24 + 2);
    AppendFoldedIcsLine(folded, line);
    return folded;
}

QByteArray IcsDate(int year, int month, int day) {
    QByteArray text(8, '0');
    AppendDigits(text.data(), year, 4);
    AppendDigits(text.data() + 4, month, 2);
    AppendDigits(text.data() + 6, day, 2);
    return text;
}

// Formatting through QDateTime::toString goes through the locale and the calendar backend,
// which made it a third of an export; the civil date of a day count is a few divisions.
QByteArray IcsUtcDateTime(const QDateTime& time) {
    const qint64 seconds = time.toSecsSinceEpoch();
    qint64 days = seconds / 86400;
    qint64 rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days since 1970-01-01 to the Gregorian year, month and day (Howard Hinnant's method).
    const qint64 shifted = days + 719468;
    const qint64 era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const qint64 dayOfEra = shifted - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    QByteArray text = IcsDate(year, month, day) + "T000000Z";
    AppendDigits(text.data() + 9, static_cast<int>(rest / 3600), 2);
    AppendDigits(text.data() + 11, static_cast<int>(rest / 60 % 60), 2);
    AppendDigits(text.data() + 13, static_cast<int>(rest % 60), 2);
    return text;
}
