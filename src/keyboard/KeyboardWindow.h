// SPDX-License-Identifier: MIT
#pragma once

class MonthGridControl;
class MonthModel;
class QWidget;

// What the calendar keyboard (CalendarKeyboard) needs of the window it serves: the window its
// keys arrive in, the day grid and the month it shows, and three things only the window does.
class KeyboardWindow {
  public:
    virtual ~KeyboardWindow() = default;

    virtual QWidget* KeyWindow() const = 0;
    virtual MonthGridControl& DayGrid() const = 0;
    virtual const MonthModel& ShownMonthModel() const = 0;
    // The cell of today's number while today's month is shown, else -1.
    virtual int TodayCellShown() const = 0;
    // Shows the month as typing it into the edits and pressing the confirm button does, with the
    // confirm's refusal while texts are unsaved.
    virtual void ShowMonthByKeyboard(int year, int month) = 0;
    virtual void OpenHelp() = 0;
    // Where the focus goes out of the grid when no control had it before.
    virtual void FocusFirstControl() = 0;
};
