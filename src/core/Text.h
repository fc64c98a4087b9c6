// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <span>

// Program text is code page 932 bytes; QString appears only where text is shown or typed.

// Turns a UTF-8 literal of the source into CP932 bytes. Every literal of the program passes here.
QByteArray mb(const char8_t* utf8);

// Bytes to show. Bytes that are not valid CP932 (a double-byte character cut in two) still give
// a text; nothing fails.
QString FromCp932(const QByteArray& bytes);

// Text typed or shown, back to CP932. Returns false in *ok when a character has no CP932 form.
QByteArray ToCp932(const QString& text, bool* ok = nullptr);

// True when every character of the text has a CP932 form.
bool IsCp932Encodable(const QString& text);

// Length of the text in CP932 bytes (characters without a form count as two).
qsizetype Cp932Length(const QString& text);

// A character that Shift-JIS maps to a code that CP932 gives to another character (U+301C WAVE
// DASH and 0x8160, which CP932 reads as U+FF5E), and the yen sign U+00A5 with the full-width
// yen sign's code 0x818F: the character is stored as that code.
struct Cp932AlternateForm {
    char32_t character;
    unsigned short code;
};
std::span<const Cp932AlternateForm> Cp932AlternateForms();

// Text as it can go into a one-line field and be stored: every line break (CR LF counting as
// one) becomes one blank, a character with an alternate CP932 form becomes the character CP932
// reads that form as, and a character CP932 cannot hold is left out and named in leftOut (each
// once, in order of appearance).
struct StorableText {
    QString text;
    QString leftOut;
};
StorableText ToStorable(const QString& text);

// CP932 bytes with every line break (CR LF, a lone CR or LF) turned into one blank, for a file
// that keeps one text per line. CR and LF are never the second byte of a double-byte character.
QByteArray LineBreaksToBlanks(const QByteArray& bytes);
