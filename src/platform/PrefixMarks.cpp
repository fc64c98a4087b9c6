// SPDX-License-Identifier: MIT
#include "platform/PrefixMarks.h"

// Scans left to right, taking a pair of marks as one step: "A&&B&C" becomes "A&BC", and a lone
// mark at the end is dropped.
QString WithoutPrefixMarks(const QString& text) {
    if (!text.contains(u'&')) {
        return text;
    }
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}
