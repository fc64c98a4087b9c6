// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Gdi.h"
#include "platform/MonthGridControl.h"

class AppearanceWindow;

// How the calendar window looks and what it shows besides the month: the colours of the window,
// its labels and each grid cell, decided afresh on every paint from the colour settings, the
// shown month and today; the screen copy; and the side windows its labels open.
class CalendarAppearance {
  public:
    explicit CalendarAppearance(AppearanceWindow& window) : m_window(window) {}

    // Reads the colour settings ("setini") and makes the window's background brush of them;
    // once, at start-up. What the settings dialog saves shows at the next start only.
    void LoadColors();
    // A colour request of the window (CTLCOLOR_DLG) or of its control with the ID: fills in the
    // drawing state and returns the brush; baseBrush is what the base handler gave.
    HBRUSH CtlColor(CDC& dc, int id, UINT ctlType, HBRUSH baseBrush) const;
    // The colours of a grid cell (0 … kGridCells − 1).
    GridCellColors CellColors(int cell) const;

    // The screen copy button.
    void CopyScreen();
    // The labels that react to a click: 設定, ＨＥＬＰ, Ｖｅｒ and the invisible date check.
    void OpenSettings();
    void OpenHelp();
    void ShowVersion();
    void OpenDateCheck();

  private:
    AppearanceWindow& m_window;
    CBrush m_backgroundBrush;
};
