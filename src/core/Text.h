#pragma once

#include <QByteArray>
#include <QString>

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
