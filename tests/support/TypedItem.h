// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/SpinButtonCtrl.h"

// The typed window object of a dialog's control (CComboBox, CButton, CSpinButtonCtrl), bound to
// a member or not; nullptr for a control of another kind.
template <class Typed>
Typed* TypedItem(CDialog& dlg, int id) {
    return dynamic_cast<Typed*>(dlg.GetDlgItem(id));
}
