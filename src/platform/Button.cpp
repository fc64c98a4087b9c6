// SPDX-License-Identifier: MIT
#include "platform/Button.h"

#include "platform/RadioButtonControl.h"

// Passes the check state to and from the RadioButtonControl; without one, GetCheck answers false
// and SetCheck does nothing.
bool CButton::GetCheck() const {
    const RadioButtonControl* button = ControlAs<RadioButtonControl>();
    return button != nullptr && button->isChecked();
}

void CButton::SetCheck(bool checked) {
    if (RadioButtonControl* button = ControlAs<RadioButtonControl>()) {
        button->setChecked(checked);
    }
}
