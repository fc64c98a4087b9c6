// SPDX-License-Identifier: MIT
#include "core/IcsFormat.h"

#include <algorithm>
#include <array>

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

bool IsIcsSpecial(char c) {
    return c == '\\' || c == ';' || c == ',' || c == '\r' || c == '\n';
}

// Escapes UTF-8 bytes as they are: the characters escaped are all ASCII.
void AppendEscapedUtf8(QByteArray& out, QByteArrayView utf8) {
    const qsizetype start = out.size();
    // At most two bytes for every byte.
    out.resize(start + 2 * utf8.size());
    char* at = out.data() + start;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i;
            }
            *at++ = '\\';
            *at++ = 'n';
            continue;
        }
        if (IsIcsSpecial(c)) {
            *at++ = '\\';
        }
        *at++ = c;
    }
    out.resize(at - out.constData());
}

}  // namespace

QByteArray EscapeIcsText(const QString& text) {
    QByteArray escaped;
    AppendEscapedIcsText(escaped, text);
    return escaped;
}

// UTF-8 straight from UTF-16, escaped as it goes; a text with a surrogate goes through Qt's
// encoder first, which decides what an unpaired one becomes.
void AppendEscapedIcsText(QByteArray& out, QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    const qsizetype start = out.size();
    // Three bytes at most for a unit, and an escaped ASCII character takes two.
    out.resize(start + 3 * size);
    char* at = out.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            const char c = static_cast<char>(u);
            if (IsIcsSpecial(c)) {
                *at++ = '\\';
                if (c == '\r' || c == '\n') {
                    if (c == '\r' && i + 1 < size && units[i + 1] == u'\n') {
                        ++i;
                    }
                    *at++ = 'n';
                    continue;
                }
            }
            *at++ = c;
        } else if (u < 0x800) {
            *at++ = static_cast<char>(0xC0 | (u >> 6));
            *at++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            out.resize(start);
            AppendEscapedUtf8(out, text.toUtf8());
            return;
        } else {
            *at++ = static_cast<char>(0xE0 | (u >> 12));
            *at++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    out.resize(at - out.constData());
}

char* WriteFoldedIcsLine(char* at, QByteArrayView line) {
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
        at = std::copy(line.data() + start, line.data() + end, at);
        at = std::copy_n("\r\n ", 3, at);
        start = end;
        room = kMaxLineOctets - 1;
    }
    at = std::copy(line.data() + start, line.data() + line.size(), at);
    return std::copy_n("\r\n", 2, at);
}

void AppendFoldedIcsLine(QByteArray& out, QByteArrayView line) {
    const qsizetype start = out.size();
    out.resize(start + FoldedIcsLineRoom(line.size()));
    out.resize(WriteFoldedIcsLine(out.data() + start, line) - out.constData());
}

QByteArray FoldIcsLine(QByteArrayView line) {
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 24 + 2);
    AppendFoldedIcsLine(folded, line);
    return folded;
}

char* WriteIcsDate(char* at, int year, int month, int day) {
    // Two digits at a time: an export writes three dates for every event.
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int value = 0; value < 100; ++value) {
            pairs[static_cast<std::size_t>(2 * value)] = static_cast<char>('0' + value / 10);
            pairs[static_cast<std::size_t>(2 * value + 1)] = static_cast<char>('0' + value % 10);
        }
        return pairs;
    }();
    const auto put = [&at](int value) {
        const auto pair = static_cast<std::size_t>(2 * (value % 100));
        *at++ = kPairs[pair];
        *at++ = kPairs[pair + 1];
    };
    put(year / 100);
    put(year);
    put(month);
    put(day);
    return at;
}

QByteArray IcsDate(int year, int month, int day) {
    QByteArray text(8, Qt::Uninitialized);
    WriteIcsDate(text.data(), year, month, day);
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
