#include "platform/Cp932Validator.h"

#include "core/Text.h"

namespace {

int CountUnencodable(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!IsCp932Encodable(text.mid(i, len))) {
            ++count;
        }
        i += len - 1;
    }
    return count;
}

}  // namespace

Cp932Validator::Cp932Validator(QObject* parent, int maxBytes)
    : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State Cp932Validator::validate(QString& input, int&) const {
    if (!IsCp932Encodable(input) && CountUnencodable(input) > CountUnencodable(m_current)) {
        return Invalid;
    }
    if (m_maxBytes >= 0) {
        const qsizetype length = Cp932Length(input);
        if (length > m_maxBytes && length > Cp932Length(m_current)) {
            return Invalid;
        }
    }
    return Acceptable;
}
