// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Wnd.h"

// A radio button bound to a member. SetCheck changes this button only, as on Win32; a click of
// the user's clears the others of its group.
class CButton : public CWnd {
  public:
    bool GetCheck() const;
    void SetCheck(bool checked);
};
