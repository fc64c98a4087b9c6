// SPDX-License-Identifier: MIT
#include "core/Cp932Codec.h"

#include <algorithm>

#include "core/Cp932Tables.h"

namespace {

using namespace cp932tables;

// Both ends of a range belong to it. EncodeCp932 asks this only for characters made of a surrogate
// pair.
bool IsDroppedAbove(char32_t c) {
    return std::any_of(std::begin(kDroppedAbove), std::end(kDroppedAbove),
                       [c](const char32_t(&range)[2]) { return c >= range[0] && c <= range[1]; });
}

}  // namespace

QString DecodeCp932(QByteArrayView bytes, bool* cutAtEnd) {
    // Every byte gives at most one UTF-16 unit, so the text is made once at its longest.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    bool cut = false;
    for (qsizetype at = 0; at < size;) {
        const unsigned char byte = in[at];
        const char16_t single = kSingle[byte];
        // A byte with no character of its own is tried as the first of a pair below.
        if (single != kNotAChar) {
            *out++ = single;
            ++at;
            continue;
        }
        // A first byte with nothing after it writes no unit. It is reported through `cutAtEnd`,
        // apart from a bad pair in the middle, which gives kLoneLead.
        if (at + 1 == size) {
            cut = true;
            break;
        }
        // The difference is unsigned, so a byte below kTrailFirst wraps to a huge value and the
        // one comparison with kTrailCount rejects both sides.
        const unsigned trail = in[at + 1] - kTrailFirst;
        const char16_t pair = trail < kTrailCount ? kPairs[kLeadRow[byte]][trail] : kNotAChar;
        if (pair == kNotAChar) {
            *out++ = kLoneLead;
            // Only the first byte is used up. The next one is read again by itself, so a plain
            // letter after a stray first byte is kept.
            ++at;
        } else {
            *out++ = pair;
            at += 2;
        }
    }
    text.truncate(out - reinterpret_cast<char16_t*>(text.data()));
    if (cutAtEnd != nullptr) {
        *cutAtEnd = cut;
    }
    return text;
}

// Encodes to the end whatever it meets; `ok` becomes false as soon as one character was replaced
// or left out.
QByteArray EncodeCp932(QStringView text, bool* ok) {
    // Every UTF-16 unit gives at most two bytes, so the bytes are made once at their longest.
    QByteArray bytes(2 * text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    bool clean = true;
    // A lone surrogate is one unit and has room for two bytes, so kSubstitute must not be longer
    // than that.
    const auto substitute = [&out, &clean] {
        for (const unsigned char byte : kSubstitute) {
            *out++ = static_cast<char>(byte);
        }
        clean = false;
    };
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar unit = text[at];
        if (unit.isHighSurrogate()) {
            // A high surrogate that ends the text writes nothing and only clears `clean`.
            if (at + 1 == size) {
                clean = false;
            } else if (text[at + 1].isLowSurrogate()) {
                const char32_t c = QChar::surrogateToUcs4(unit, text[at + 1]);
                // Steps over the low surrogate, so that the pair gives one substitute or nothing,
                // not two.
                ++at;
                if (IsDroppedAbove(c)) {
                    clean = false;
                } else {
                    substitute();
                }
            } else {
                // The unit after this unpaired high surrogate is not used up and is encoded on the
                // next round.
                substitute();
            }
            continue;
        }
        if (unit.isLowSurrogate()) {
            substitute();
            continue;
        }
        const char16_t c = unit.unicode();
        // The high byte picks a page and the low byte the entry in it: U+3042 looks up
        // kEncodePage[0x30], then entry 0x42. A code above 0xFF is written as two bytes, high byte
        // first.
        const unsigned short code = kEncode[kEncodePage[c >> 8]][c & 0xFF];
        if (code == kNoCode) {
            substitute();
        } else if (code == kDropped) {
            clean = false;
        } else if (code > 0xFF) {
            *out++ = static_cast<char>(code >> 8);
            *out++ = static_cast<char>(code & 0xFF);
        } else {
            *out++ = static_cast<char>(code);
        }
    }
    // Cuts the buffer to the bytes written; the rest was never initialized.
    bytes.truncate(out - bytes.data());
    if (ok != nullptr) {
        *ok = clean;
    }
    return bytes;
}
