// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Wnd.h"

// Spin arrows bound to a member.
class CSpinButtonCtrl : public CWnd {
  public:
    // The up arrow steps toward upper and the down arrow toward lower; upper may be the smaller
    // one.
    void SetRange(int lower, int upper);
};
