// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "platform/Wnd.h"

// A combo box bound to a member, with the calls the platform defines for it, so the edit field
// follows as it does there: adding or deleting items leaves it alone, and selecting an item puts
// the item's text into it.
class CComboBox : public CWnd {
  public:
    // Stands for no item: none selected, or an index that is no item.
    static constexpr int kNoItem = -1;

    // Appends the text up to its first NUL byte; returns the new item's index.
    int AddString(const QByteArray& text);
    // Returns the number of items left, or kNoItem for an index that is no item.
    int DeleteString(int index);
    int GetCount() const;
    // The selected item's index, or kNoItem while none is selected (typing clears the
    // selection).
    int GetCurSel() const;
    // Selects the item and shows its text in the edit field; kNoItem, with nothing selected and
    // the edit field emptied, for an index that is no item.
    int SetCurSel(int index);
};
