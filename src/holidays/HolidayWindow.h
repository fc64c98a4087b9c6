// SPDX-License-Identifier: MIT
#pragma once

class CDialog;
class MonthGridControl;
class MonthModel;

// What the holiday marking needs of the calendar window: the dialog (its window menu, its
// repaint, its messages), the day grid whose numbers get the holiday names, and the shown month.
class HolidayWindow {
  public:
    virtual ~HolidayWindow() = default;

    virtual CDialog& HolidayDialog() = 0;
    virtual MonthGridControl& HolidayGrid() = 0;
    virtual const MonthModel& HolidayMonth() const = 0;
};
