// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

#include "keyboard/KeyboardWindow.h"

class QWidget;

// The calendar window from the keyboard, beside what Tab reaches: F6 (or Ctrl+G) takes the
// focus into the day grid, where the arrow keys, Home and End move a focus mark over the
// month's days and Enter or Space opens the marked day as a click on its number does; Esc, Tab
// or F6 go back to the control that had the focus. Page Up and Page Down (with Ctrl, a year)
// show the previous or next month through the confirm button's rules, and F1 opens the help.
//
// The mark is the grid's focus, on one day: the grid never takes the focus from a mouse click or
// from Tab, so nothing changes for anyone who does not press these keys, and screen readers
// follow the mark as it moves from cell to cell.
class CalendarKeyboard : public QObject {
    Q_OBJECT

  public:
    explicit CalendarKeyboard(KeyboardWindow& window);

    // The cell of the day whose number has the focus, or -1 outside the grid.
    int MarkedCell() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ToggleGrid();
    void EnterGrid();
    void LeaveGrid();
    void MarkCell(int cell);
    bool MoveMark(int key);
    void ShowMonthOffset(int months);
    // The cells of the shown month's first and last day; first > last for a month without days.
    int FirstDayCell() const;
    int LastDayCell() const;
    // The day's reading, for assistive technologies; empty for a cell without a day.
    QByteArray DescriptionOf(int cell) const;
    const MonthModel& Model() const { return m_window.ShownMonthModel(); }

    KeyboardWindow& m_window;
    QPointer<QWidget> m_returnFocus;
};
