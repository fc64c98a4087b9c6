#include "core/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

#include "core/CharClass.h"

namespace {

constexpr const char* kCodec = "windows-31j";

// Opening the converter is the costly part of a conversion, so each thread keeps one of each.
// Its error mark is sticky, and neither resetState() nor a move-assignment leaves an ICU
// converter that still reports errors, so one that has seen an error is built anew in place.
template <class Converter>
Converter& Reusable() {
    thread_local std::optional<Converter> converter;
    if (!converter || converter->hasError()) {
        converter.emplace(kCodec, QStringConverter::Flag::Stateless);
    }
    return *converter;
}

QStringDecoder& Decoder() {
    return Reusable<QStringDecoder>();
}

QStringEncoder& Encoder() {
    return Reusable<QStringEncoder>();
}

}  // namespace

QByteArray mb(const char8_t* utf8) {
    return ToCp932(QString::fromUtf8(reinterpret_cast<const char*>(utf8)));
}

QString FromCp932(const QByteArray& bytes) {
    QStringDecoder& decoder = Decoder();
    QString text = decoder.decode(bytes);
    // The decoder drops a lead byte left over at the end; show it as a replacement character
    // so that the cut is visible.
    if (decoder.hasError() && !bytes.isEmpty()) {
        if (IsCp932LeadByte(bytes.back()) && !text.endsWith(QChar::ReplacementCharacter)) {
            text += QChar::ReplacementCharacter;
        }
    }
    return text;
}

QByteArray ToCp932(const QString& text, bool* ok) {
    QStringEncoder& encoder = Encoder();
    QByteArray bytes = encoder.encode(text);
    if (ok != nullptr) {
        *ok = !encoder.hasError();
    }
    return bytes;
}

bool IsCp932Encodable(const QString& text) {
    bool ok = false;
    ToCp932(text, &ok);
    return ok;
}

qsizetype Cp932Length(const QString& text) {
    return ToCp932(text).size();
}
