// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class DayInputWindow;

// A day's schedule text, typed into the input dialog that a click on the day's number opens.
class DayInput {
  public:
    explicit DayInput(DayInputWindow& window) : m_window(window) {}

    // The click on the number of a grid cell (0 … kGridCells − 1).
    void OnDayNumberClicked(int cell);

  private:
    DayInputWindow& m_window;
    QByteArray m_selectedDayText;
    QByteArray m_selectedScheduleText;
};
