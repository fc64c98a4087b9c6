// SPDX-License-Identifier: MIT
#include "core/IcsScheduleText.h"

#include <array>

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

// The single bytes that decode to themselves and are written as they are: most of a text.
constexpr auto kWrittenAsItIs = [] {
    std::array<bool, 256> asItIs{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) {
        const char16_t u = kSingle[byte];
        asItIs[byte] = u == byte && u != u'\\' && u != u';' && u != u',' && u != u'\r' &&
                       u != u'\n' && !IsUnwantedScheduleControl(u);
    }
    return asItIs;
}();

// A character's UTF-8 as the value holds it, its bytes and their count; a count of 0 leaves the
// character to ValueWriter::Put (ASCII, which may be escaped or replaced, and U+FFFD, which
// marks the text).
struct Utf8Form {
    std::array<char, 3> bytes;
    unsigned char size;
};

constexpr Utf8Form FormOf(char16_t u) {
    if (u < 0x80 || u == kReplacement || u == kNotAChar) {
        return {{}, 0};
    }
    if (u < 0x800) {
        return {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0}, 2};
    }
    return {{static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
             static_cast<char>(0x80 | (u & 0x3F))},
            3};
}

// kSingle and kPairs in UTF-8, made when the program is built.
constexpr auto kSingleForms = [] {
    std::array<Utf8Form, 256> forms{};
    for (std::size_t byte = 0; byte < forms.size(); ++byte) {
        forms[byte] = FormOf(kSingle[byte]);
    }
    return forms;
}();
constexpr auto kPairForms = [] {
    std::array<std::array<Utf8Form, kTrailCount>, std::size(kPairs)> forms{};
    for (std::size_t row = 0; row < forms.size(); ++row) {
        for (std::size_t trail = 0; trail < kTrailCount; ++trail) {
            forms[row][trail] = FormOf(kPairs[row][trail]);
        }
    }
    return forms;
}();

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

    // A character of FormOf with a count.
    void PutForm(const Utf8Form& form) {
        m_afterCr = false;
        // All three bytes are copied: the room has three for every byte read.
        m_at[0] = form.bytes[0];
        m_at[1] = form.bytes[1];
        m_at[2] = form.bytes[2];
        m_at += form.size;
    }

    // An ASCII character that is neither escaped nor replaced.
    void PutAsItIs(char c) {
        m_afterCr = false;
        *m_at++ = c;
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
char* WriteScheduleTextAsIcsText(char* at, QByteArrayView bytes, bool* replaced) {
    ValueWriter writer(at);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char byte = in[i];
        if (kWrittenAsItIs[byte]) {
            writer.PutAsItIs(static_cast<char>(byte));
            ++i;
            continue;
        }
        const char16_t single = kSingle[byte];
        if (single != kNotAChar) {
            if (const Utf8Form& form = kSingleForms[byte]; form.size != 0) {
                writer.PutForm(form);
            } else {
                writer.Put(single);
            }
            ++i;
            continue;
        }
        if (i + 1 == size) {
            writer.Put(kReplacement);
            break;
        }
        const unsigned trail = in[i + 1] - kTrailFirst;
        const char16_t pair = trail < kTrailCount ? kPairs[kLeadRow[byte]][trail] : kNotAChar;
        if (pair == kNotAChar) {
            writer.Put(kLoneLead);
            ++i;
            continue;
        }
        if (const Utf8Form& form = kPairForms[kLeadRow[byte]][trail]; form.size != 0) {
            writer.PutForm(form);
        } else {
            writer.Put(pair);
        }
        i += 2;
    }
    *replaced = writer.Replaced();
    return writer.End();
}

bool AppendScheduleTextAsIcsText(QByteArray& out, QByteArrayView bytes) {
    const qsizetype start = out.size();
    out.resize(start + IcsScheduleTextRoom(bytes.size()));
    bool replaced = false;
    out.resize(WriteScheduleTextAsIcsText(out.data() + start, bytes, &replaced) - out.constData());
    return replaced;
}
