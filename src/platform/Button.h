// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Wnd.h"

// A check box or radio button bound to a member. SetCheck changes this button only, as
// BM_SETCHECK does on Win32; a click of the user's clears the others of its group.
class CButton : public CWnd {
  public:
    // BST_CHECKED or BST_UNCHECKED.
    int GetCheck();
    void SetCheck(int check);
};
