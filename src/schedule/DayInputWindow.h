// SPDX-License-Identifier: MIT
#pragma once

class MonthModel;

// What the day input (DayInput) needs of the calendar window: the month whose texts it changes,
// the change-tracking rule a day click must pass first, and the keeping of unsaved texts.
class DayInputWindow {
  public:
    virtual ~DayInputWindow() = default;

    virtual MonthModel& Month() = 0;
    // The day click's change-tracking rule: shows its message and puts back the edits' texts it
    // names; true lets the input dialog open.
    virtual bool DayClickAccepted() = 0;
    // After a register or delete: the shown month's texts go where they survive a crash.
    virtual void KeepUnsavedTexts() = 0;
};
