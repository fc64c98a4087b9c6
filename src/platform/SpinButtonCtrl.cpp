// SPDX-License-Identifier: MIT
#include "platform/SpinButtonCtrl.h"

#include "platform/UpDownControl.h"

// Hands the settings to the bound arrows; where ControlAs finds none, they are dropped, so bind
// the control before calling.
void CSpinButtonCtrl::SetStepReading(std::function<QByteArray()> reading) {
    if (UpDownControl* arrows = ControlAs<UpDownControl>()) {
        arrows->SetStepReading(std::move(reading));
    }
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    if (UpDownControl* arrows = ControlAs<UpDownControl>()) {
        arrows->SetRange(lower, upper);
    }
}
