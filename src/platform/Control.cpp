#include "platform/Control.h"

#include "platform/Text.h"

LRESULT Control::Message(UINT, WPARAM, LPARAM) {
    return 0;
}

QByteArray KeptText::Read(const QString& current) const {
    return current == m_shown ? m_bytes : ToCp932(current);
}

QString KeptText::FromBytes(const QByteArray& bytes) {
    return FromCp932(bytes);
}
