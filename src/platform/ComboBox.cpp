// SPDX-License-Identifier: MIT
#include "platform/ComboBox.h"

#include "platform/ComboBoxControl.h"

// Forwards each call to the ComboBoxControl that ControlAs finds, which holds the items and the
// selection. Without one, nothing changes and the answer is kNoItem, or 0 for GetCount. Results
// pass through unconverted, so both classes must give kNoItem one value, which this assertion
// checks.
static_assert(CComboBox::kNoItem == ComboBoxControl::kNoItem);

int CComboBox::AddString(const QByteArray& text) {
    ComboBoxControl* combo = ControlAs<ComboBoxControl>();
    return combo != nullptr ? combo->AddItem(text) : kNoItem;
}

int CComboBox::DeleteString(int index) {
    ComboBoxControl* combo = ControlAs<ComboBoxControl>();
    return combo != nullptr ? combo->DeleteItem(index) : kNoItem;
}

int CComboBox::GetCount() const {
    const ComboBoxControl* combo = ControlAs<ComboBoxControl>();
    return combo != nullptr ? combo->ItemCount() : 0;
}

int CComboBox::GetCurSel() const {
    const ComboBoxControl* combo = ControlAs<ComboBoxControl>();
    return combo != nullptr ? combo->Selection() : kNoItem;
}

int CComboBox::SetCurSel(int index) {
    ComboBoxControl* combo = ControlAs<ComboBoxControl>();
    return combo != nullptr ? combo->Select(index) : kNoItem;
}
