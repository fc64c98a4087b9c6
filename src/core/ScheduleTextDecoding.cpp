// SPDX-License-Identifier: MIT
#include "core/ScheduleTextDecoding.h"

#include "core/Text.h"

QString DecodeScheduleText(const QByteArray& bytes, bool* replaced) {
    // A stray lead byte decodes to U+001A, which the control loop below marks as well.
    QString text = FromCp932(bytes);
    for (QChar& c : text) {
        if (IsUnwantedScheduleControl(c.unicode())) {
            c = QChar::ReplacementCharacter;
        }
    }
    // No CP932 character decodes to U+FFFD, so every one in the text is a replacement.
    *replaced = text.contains(QChar::ReplacementCharacter);
    return text;
}
