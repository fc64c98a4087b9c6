// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// CP932 conversion from tables generated at build time from ICU's "windows-31j" codec: the
// results are ICU's, substitutions included, without opening ICU. tst_cp932codec holds the two
// side by side for every byte, every pair of bytes and every character.

// Bytes to text, as ICU's stateless decoder gives it: a pair it cannot read gives U+FFFD, a lead
// byte that the next byte cannot follow gives U+001A, and the next byte is read anew. A lead byte
// left over at the end gives nothing; *cutAtEnd (when given) tells whether one was.
QString DecodeCp932(QByteArrayView bytes, bool* cutAtEnd = nullptr);

// Text to bytes, as ICU's stateless encoder gives it: a character without a CP932 form is
// written as the substitute 0xFC 0xFC, a default-ignorable one as nothing, a high surrogate left
// over at the end as nothing. *ok (when given) is false when any of those happened.
QByteArray EncodeCp932(QStringView text, bool* ok = nullptr);
