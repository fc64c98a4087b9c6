// SPDX-License-Identifier: MIT
#include "platform/Control.h"

#include "core/CharClass.h"
#include "core/Text.h"

// Pairs a text's bytes with what is shown for them, so that only a changed text is converted back
// to CP932.
QByteArray KeptText::Read(const QString& current) const {
    return current == m_shown ? m_bytes : ToCp932(current);
}

QString KeptText::FromBytes(const QByteArray& bytes) {
    return FromCp932(bytes);
}

void KeptText::SetShowingPrefix(const QByteArray& bytes, qsizetype maxBytes) {
    if (bytes.size() <= maxBytes) {
        Set(bytes);
        return;
    }
    qsizetype cut = 0;
    while (cut < bytes.size()) {
        const qsizetype length = IsCp932LeadByte(bytes.at(cut)) ? 2 : 1;
        // Stops before a two-byte character that would straddle the limit: with maxBytes 3, two
        // such characters give a cut of 2.
        if (cut + length > maxBytes) {
            break;
        }
        cut += length;
    }
    m_bytes = bytes;
    m_shown = FromBytes(bytes.left(cut));
    m_cut = true;
}
