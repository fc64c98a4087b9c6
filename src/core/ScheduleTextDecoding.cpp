// SPDX-License-Identifier: MIT
#include "core/ScheduleTextDecoding.h"

#include <QStringDecoder>
#include <optional>

namespace {

// The converter's error mark is sticky, so one that has seen an error is built anew.
QStringDecoder& Decoder() {
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder || decoder->hasError()) {
        decoder.emplace("windows-31j", QStringConverter::Flag::Stateless);
    }
    return *decoder;
}

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool IsSingleByte(unsigned char byte) {
    return byte <= 0x7F || (byte >= 0xA1 && byte <= 0xDF);
}

// Character by character, for the rare text the whole-text decode found fault with: the
// converter substitutes some faults with U+001A and drops a lead byte at the end.
QString DecodeEachCharacter(const QByteArray& bytes) {
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        qsizetype length = 0;
        if (IsSingleByte(byte)) {
            length = 1;
        } else if (IsLeadByte(byte) && i + 1 < bytes.size() &&
                   IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            length = 2;
        }
        if (length == 0) {
            text += QChar::ReplacementCharacter;
            ++i;
            continue;
        }
        QStringDecoder& decoder = Decoder();
        const QString character = decoder.decode(QByteArrayView(bytes).sliced(i, length));
        text += decoder.hasError() || character.size() == 0 ? QString(QChar::ReplacementCharacter)
                                                            : character;
        i += length;
    }
    return text;
}

bool IsUnwantedControl(QChar c) {
    const char16_t code = c.unicode();
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F;
}

}  // namespace

QString DecodeScheduleText(const QByteArray& bytes, bool* replaced) {
    QStringDecoder& decoder = Decoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        text = DecodeEachCharacter(bytes);
    }
    for (QChar& c : text) {
        if (IsUnwantedControl(c)) {
            c = QChar::ReplacementCharacter;
        }
    }
    // No CP932 character decodes to U+FFFD, so every one in the text is a replacement.
    *replaced = text.contains(QChar::ReplacementCharacter);
    return text;
}
