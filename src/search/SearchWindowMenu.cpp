// SPDX-License-Identifier: MIT
#include "search/SearchWindowMenu.h"

#include <QWidget>

#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "platform/FreedMemory.h"
#include "search/SearchDialog.h"

namespace {

// One search window at a time; it stays open beside the calendar, so that a refused move to a
// month can be followed by a save and another try.
void OpenSearchWindow(FeatureWindow& window) {
    QWidget* parent = window.Widget();
    auto* dialog = parent->findChild<SearchDialog*>();
    if (dialog == nullptr) {
        dialog = new SearchDialog(".", parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The calendar window's face: a window of its own would otherwise take the desktop's,
        // one more font file in memory.
        dialog->setFont(parent->font());
        QObject::connect(dialog, &QObject::destroyed, &ReleaseFreedMemorySoon);
        QObject::connect(dialog, &SearchDialog::monthChosen, dialog,
                         [&window](int year, int month) { window.GoToMonth(year, month); });
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace

void AddSearchItems(WindowMenuItems& items) {
    items.Add(mb(u8"予定の検索(&S)..."), &OpenSearchWindow);
}
