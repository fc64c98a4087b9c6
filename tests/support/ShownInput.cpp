// SPDX-License-Identifier: MIT
#include "support/ShownInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The cast is unchecked, so the script must have been handed a schedule input dialog. The
// reference is valid only while that modal run lasts.
ShownInput::ShownInput(CDialog& d) : dlg(static_cast<CScheduleInputDlg&>(d)) {}

bool ShownInput::Show() {
    dlg.Window()->show();
    return QTest::qWaitForWindowExposed(dlg.Window());
}

QComboBox* ShownInput::Combo() {
    return static_cast<QComboBox*>(dlg.GetDlgItem(IDC_SCHEDULE_COMBO)->Widget());
}

QLineEdit* ShownInput::Edit() {
    return Combo()->lineEdit();
}

void ShownInput::Click(int id) {
    QTest::mouseClick(dlg.GetDlgItem(id)->Widget(), Qt::LeftButton);
}

void ShownInput::Choose(int index) {
    Combo()->showPopup();
    QAbstractItemView* view = Combo()->view();
    // The list needs to be laid out before the item's rectangle means anything.
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(index, 0));
    // visualRect() answers in the viewport's coordinates, so the click goes to the viewport and
    // not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}
