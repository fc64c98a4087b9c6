// SPDX-License-Identifier: MIT
#include "core/Text.h"

#include <QList>
#include <algorithm>
#include <optional>

#include "core/Cp932Codec.h"

// Converts between QString and the program's CP932 bytes, and makes typed text fit to store.
// Literals, the encodability check and the length all go through ToCp932, so one encoder decides
// what has a CP932 form. ToStorable builds on that check and on the table of alternate forms,
// whose codes it turns back into characters with FromCp932. LineBreaksToBlanks works on the bytes
// alone, without decoding them.
QByteArray mb(const char8_t* utf8) {
    return ToCp932(QString::fromUtf8(reinterpret_cast<const char*>(utf8)));
}

QString FromCp932(const QByteArray& bytes) {
    bool cut = false;
    QString text = DecodeCp932(bytes, &cut);
    // A lead byte left over at the end gives nothing; show it as a replacement character so that
    // the cut is visible.
    if (cut) {
        text += QChar::ReplacementCharacter;
    }
    return text;
}

QByteArray ToCp932(const QString& text, bool* ok) {
    return EncodeCp932(text, ok);
}

bool IsCp932Encodable(const QString& text) {
    bool ok = false;
    ToCp932(text, &ok);
    return ok;
}

qsizetype Cp932Length(const QString& text) {
    return ToCp932(text).size();
}

std::span<const Cp932AlternateForm> Cp932AlternateForms() {
    // Where the Shift-JIS tables of JIS X 0208 (glibc's SHIFT_JIS and SHIFT_JISX0213) read a
    // code as a character that CP932 has no code for; tst_onelinetext derives this list from
    // them. The yen sign, which keyboards and input methods type, is JIS X 0201's 0x5C, where
    // CP932 has the backslash: it is stored as the full-width yen sign beside the pound and cent.
    static constexpr Cp932AlternateForm kForms[] = {
        {U'\u2014', 0x815C}, {U'\u301C', 0x8160}, {U'\u2016', 0x8161}, {U'\u2212', 0x817C},
        {U'\u00A2', 0x8191}, {U'\u00A3', 0x8192}, {U'\u00AC', 0x81CA}, {U'\u00A5', 0x818F},
    };
    return kForms;
}

namespace {

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// Splits the code into its two bytes and decodes them: U+301C has code 0x8160, the bytes 0x81 0x60
// come back as U+FF5E, and that is the character put into the text.
std::optional<QString> AlternateForm(char32_t c) {
    for (const Cp932AlternateForm& form : Cp932AlternateForms()) {
        if (form.character == c) {
            const char bytes[] = {static_cast<char>(form.code >> 8),
                                  static_cast<char>(form.code & 0xFF)};
            return FromCp932(QByteArray(bytes, 2));
        }
    }
    return std::nullopt;
}

}  // namespace

StorableText ToStorable(const QString& text) {
    const bool hasLineBreak =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return IsLineBreak(c.unicode()); });
    // CR and LF have CP932 codes of their own, so the encodability check alone would let them
    // through.
    if (!hasLineBreak && IsCp932Encodable(text)) {
        return {text, {}};
    }
    StorableText storable;
    for (qsizetype at = 0; at < text.size();) {
        // A surrogate pair is taken as one character; a high surrogate that ends the text counts
        // as one unit, so that at never passes the end.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        const char32_t code = character.toUcs4().value(0);
        at += length;
        if (IsLineBreak(code)) {
            // at already stands behind the CR here, so this looks at the next unit and skips the
            // LF of a CR LF.
            if (code == U'\r' && at < text.size() && text.at(at) == u'\n') {
                ++at;
            }
            storable.text += u' ';
        } else if (IsCp932Encodable(character)) {
            storable.text += character;
        } else if (const std::optional<QString> form = AlternateForm(code)) {
            storable.text += *form;
        } else if (!storable.leftOut.contains(character)) {
            storable.leftOut += character;
        }
    }
    return storable;
}

QByteArray LineBreaksToBlanks(const QByteArray& bytes) {
    if (!bytes.contains('\r') && !bytes.contains('\n')) {
        return bytes;
    }
    QByteArray oneLine;
    oneLine.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char byte = bytes.at(at);
        // Only the position moves on to the LF; byte still holds the CR, so "a\r\nb" becomes "a b"
        // with one blank.
        if (byte == '\r' && at + 1 < bytes.size() && bytes.at(at + 1) == '\n') {
            ++at;
        }
        oneLine += byte == '\r' || byte == '\n' ? ' ' : byte;
    }
    return oneLine;
}
