// SPDX-License-Identifier: MIT
#include <QWidget>

#include "app/CalendarDlg.h"
#include "platform/FreedMemory.h"
#include "search/SearchDialog.h"

// One search window at a time; it stays open beside the calendar, so that a refused move to a
// month can be followed by a save and another try.
void CCalendarDlg::OnSearchSchedules() {
    auto* dialog = Window()->findChild<SearchDialog*>();
    if (dialog == nullptr) {
        dialog = new SearchDialog(".", Window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The calendar window's face: a window of its own would otherwise take the desktop's,
        // one more font file in memory.
        dialog->setFont(Window()->font());
        QObject::connect(dialog, &QObject::destroyed, &ReleaseFreedMemorySoon);
        QObject::connect(dialog, &SearchDialog::monthChosen, dialog,
                         [this](int year, int month) { ShowMonthThroughConfirm(year, month); });
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
