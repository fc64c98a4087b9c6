// SPDX-License-Identifier: MIT
#include "core/IcsScheduleText.h"

#include "core/Cp932Tables.h"
#include "core/ScheduleTextDecoding.h"

namespace {

using namespace cp932tables;

constexpr char16_t kReplacement = 0xFFFD;

// Every character CP932 decodes to is one UTF-16 unit, so that each is written on its own.
constexpr bool NoSurrogates() {
    const auto isSurrogate = [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF; };
    for (const char16_t u : kSingle) {
        if (isSurrogate(u)) {
            return false;
        }
    }
    for (const auto& row : kPairs) {
        for (const char16_t u : row) {
            if (isSurrogate(u)) {
                return false;
            }
        }
    }
    return !isSurrogate(kLoneLead);
}
static_assert(NoSurrogates());

// Writes the decoded text unit by unit: cleaned as DecodeScheduleText cleans it and escaped as
// AppendEscapedIcsText escapes it, CR LF (as two units in a row) becoming one "\n".
class ValueWriter {
  public:
    explicit ValueWriter(char* at) : m_at(at) {}

    void Put(char16_t u) {
        const bool afterCr = m_afterCr;
        m_afterCr = false;
        if (u >= 0x80) {
            if (u == kReplacement) {
                m_replaced = true;
            }
            if (u < 0x800) {
                *m_at++ = static_cast<char>(0xC0 | (u >> 6));
            } else {
                *m_at++ = static_cast<char>(0xE0 | (u >> 12));
                *m_at++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            }
            *m_at++ = static_cast<char>(0x80 | (u & 0x3F));
            return;
        }
        switch (u) {
            case u'\n':
                if (!afterCr) {
                    PutLineBreak();
                }
                return;
            case u'\r':
                PutLineBreak();
                m_afterCr = true;
                return;
            case u'\\':
            case u';':
            case u',':
                *m_at++ = '\\';
                break;
            default:
                if (IsUnwantedScheduleControl(u)) {
                    Put(kReplacement);
                    return;
                }
        }
        *m_at++ = static_cast<char>(u);
    }

    char* End() const { return m_at; }
    bool Replaced() const { return m_replaced; }

  private:
    void PutLineBreak() {
        *m_at++ = '\\';
        *m_at++ = 'n';
    }

    char* m_at;
    bool m_afterCr = false;
    bool m_replaced = false;
};

}  // namespace

// Decoded as DecodeCp932 decodes: a pair it cannot read gives U+FFFD, a lead byte the next byte
// cannot follow gives U+001A (a control, so U+FFFD) and the next byte is read anew, and a lead
// byte at the end gives U+FFFD as FromCp932 marks it.
bool AppendScheduleTextAsIcsText(QByteArray& out, QByteArrayView bytes) {
    const qsizetype start = out.size();
    // A byte gives three bytes at the most (U+FFFD, or a character of U+0800 and above for a
    // single byte); a pair gives three, an escape two.
    out.resize(start + 3 * bytes.size());
    ValueWriter writer(out.data() + start);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const unsigned char byte = in[at];
        const char16_t single = kSingle[byte];
        if (single != kNotAChar) {
            writer.Put(single);
            ++at;
            continue;
        }
        if (at + 1 == size) {
            writer.Put(kReplacement);
            break;
        }
        const unsigned trail = in[at + 1] - kTrailFirst;
        const char16_t pair = trail < kTrailCount ? kPairs[kLeadRow[byte]][trail] : kNotAChar;
        if (pair == kNotAChar) {
            writer.Put(kLoneLead);
            ++at;
        } else {
            writer.Put(pair);
            at += 2;
        }
    }
    out.resize(writer.End() - out.constData());
    return writer.Replaced();
}
