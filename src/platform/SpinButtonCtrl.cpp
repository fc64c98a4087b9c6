// SPDX-License-Identifier: MIT
#include "platform/SpinButtonCtrl.h"

#include "platform/UpDownControl.h"

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    if (UpDownControl* arrows = ControlAs<UpDownControl>()) {
        arrows->SetRange(lower, upper);
    }
}
