// SPDX-License-Identifier: MIT
#pragma once

class MonthWindow;

// The shown month's file: loaded into the month model when a month is shown, written back whole
// by the save button, and the data files left unread for their size named once.
class MonthFile {
  public:
    explicit MonthFile(MonthWindow& window) : m_window(window) {}

    // Fills the 37 cell texts from the month's file, when there is one that can be read whole,
    // and records what it found for the save.
    void Load(int year, int month);
    // Names, in one message, the data files left unread for their size and not yet named.
    void TellFilesLeftAlone();
    // The save button: the change-tracking rule first, then the month's file replaced whole.
    void Save();

  private:
    MonthWindow& m_window;
};
