// SPDX-License-Identifier: MIT
#pragma once

class MonthFile;
class MonthWindow;

// Which month the calendar window shows: the year and month edits, whose texts when they gain
// the focus are the change tracking's base texts, and the confirm button, which shows the month
// they name once the change-tracking rule lets it.
class MonthSelection {
  public:
    MonthSelection(MonthWindow& window, MonthFile& file) : m_window(window), m_file(file) {}

    // The base text of an edit is its text at the moment it gains the focus, before the user
    // types or spins; each focus gain takes it afresh.
    void MonthEditFocused();
    void YearEditFocused();
    // The confirm button: the month the edits name, as they name it.
    void Confirm();
    // Shows the month: its texts emptied, its grid laid out, its file loaded and any data file
    // found too large named. The edits are left as they are.
    void Show(int year, int month);
    // Shows the month as typing it into the edits and pressing the confirm button does, with
    // the confirm's refusal while texts are unsaved.
    void ShowThroughConfirm(int year, int month);

  private:
    MonthWindow& m_window;
    MonthFile& m_file;
};
