// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "res/ScheduleInputResource.h"
#include "schedule/ScheduleInputDlg.h"

class CDialog;
class QComboBox;
class QLineEdit;

// The schedule input dialog a modal run hands to a script, shown on the offscreen screen (the
// script checks Show()), and its widgets driven as a user drives them.
class ShownInput {
  public:
    explicit ShownInput(CDialog& d);

    // Shows the dialog; true once it is exposed.
    [[nodiscard]] bool Show();

    QComboBox* Combo();
    QLineEdit* Edit();
    QByteArray Text() { return dlg.GetDlgItemText(IDC_SCHEDULE_COMBO); }
    void Click(int id);
    // Picks the list item from the open list with the mouse.
    void Choose(int index);

    CScheduleInputDlg& dlg;
};
