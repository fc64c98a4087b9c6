// SPDX-License-Identifier: MIT
#include "platform/SpinButtonCtrl.h"

#include <cstdint>

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    // UDM_SETRANGE carries the upper end in the low word and the lower end in the high word.
    const auto word = [](int value) { return static_cast<std::uint32_t>(value) & 0xFFFFu; };
    SendMessage(UDM_SETRANGE, 0, static_cast<LPARAM>(word(upper) | (word(lower) << 16)));
}
