// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

class QDialog;
class QLabel;

// The floor the program is measured against: a plain Qt dialog with as many widgets of the same
// kinds as the calendar window (127 labels and frames, 3 push buttons, 2 line edits, 2 spin
// arrows) in the same places and fonts. No window layer, no data files.

struct FloorWidgets {
    std::vector<QLabel*> dayLabels;       // the 37 day numbers of the grid
    std::vector<QLabel*> scheduleLabels;  // the 37 schedule texts, wrapping
};

// Gives the dialog the calendar's fonts (with the program's substitutions), title and size.
void PrepareFloorDialog(QDialog* dialog);
FloorWidgets BuildFloorWidgets(QDialog* dialog);
