// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/ChangeTracking.h"
#include "platform/Win.h"

class MonthModel;

// What the month's file and selection (the change-tracking rules, MonthFile) need of the
// calendar window: the shown month, the year and month edits, and its message boxes.
class MonthWindow {
  public:
    virtual ~MonthWindow() = default;

    virtual MonthModel& Month() = 0;
    virtual EditTexts Edits() = 0;
    virtual void SetEdits(const EditTexts& edits) = 0;
    // A message box owned by the window: OK or Yes/No; returns IDOK, IDYES or IDNO.
    virtual int Tell(const QByteArray& text, const QByteArray& caption, UINT type) = 0;
};
