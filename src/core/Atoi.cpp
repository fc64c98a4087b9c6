// SPDX-License-Identifier: MIT
#include "core/Atoi.h"

#include <climits>

#include "core/CharClass.h"

int AtoiBytes(const QByteArray& text) {
    qsizetype at = 0;
    while (at < text.size() && IsCSpace(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // The magnitude is held one past INT_MAX at most, which is exactly -INT_MIN.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = qMin(magnitude * 10 + (text[at] - '0'), kLimit);
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    return static_cast<int>(qMin(magnitude, kLimit - 1));
}
