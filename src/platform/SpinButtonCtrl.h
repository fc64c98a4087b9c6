// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <functional>

#include "platform/Wnd.h"

// Spin arrows bound to a member.
class CSpinButtonCtrl : public CWnd {
  public:
    // The up arrow steps toward upper and the down arrow toward lower; upper may be the smaller
    // one.
    void SetRange(int lower, int upper);
    // What a screen reader says after a step changed the number (「2026年6月」), asked afresh
    // each time; nothing is said without it.
    void SetStepReading(std::function<QByteArray()> reading);
};
