// SPDX-License-Identifier: MIT
#include "platform/Button.h"

// Reads and sets a button's check state through messages to its control.
int CButton::GetCheck() {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
