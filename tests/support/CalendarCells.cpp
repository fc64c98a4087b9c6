// SPDX-License-Identifier: MIT
#include "support/CalendarCells.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "res/ScheduleInputResource.h"
#include "support/ScriptedUi.h"
#include "support/Typing.h"

// Builds month-file bytes from cell texts, reads the texts back out of the model, and works the
// calendar window through simulated mouse clicks and typing. Register joins these steps: it first
// hands the ScriptedUi a handler for the next dialog, then clicks the day number, and the handler
// fills in and confirms the input dialog.
QByteArray Lines(const QByteArrayList& texts, const QByteArray& lineEnd) {
    QByteArray bytes;
    for (const QByteArray& text : texts) {
        bytes += text + lineEnd;
    }
    return bytes;
}

QByteArrayList Padded(QByteArrayList texts) {
    // A list that already has 37 or more texts comes back as it is; nothing is cut off.
    while (texts.size() < kGridCells) {
        texts += QByteArray();
    }
    return texts;
}

QByteArrayList ScheduleTexts(CCalendarDlg& dlg) {
    QByteArrayList texts;
    for (const QByteArray& text : dlg.Model().Texts()) {
        texts += text;
    }
    return texts;
}

void Click(CDialog& dlg, int id) {
    QTest::mouseClick(dlg.GetDlgItem(id)->Widget(), Qt::LeftButton);
}

QPoint DayNumberPoint(CCalendarDlg& dlg, int cell) {
    return dlg.Grid().DayNumberRect(cell).center();
}

void ClickDayNumber(CCalendarDlg& dlg, int cell) {
    QTest::mouseClick(&dlg.Grid(), Qt::LeftButton, Qt::NoModifier, DayNumberPoint(dlg, cell));
}

void Register(CCalendarDlg& dlg, ScriptedUi& ui, int cell, const QString& text) {
    ui.OnNextDialog([text](CDialog& input) {
        input.Window()->show();
        QLineEdit* edit =
            static_cast<QComboBox*>(input.GetDlgItem(IDC_SCHEDULE_COMBO)->Widget())->lineEdit();
        edit->setFocus();
        // With everything selected, the typed text replaces what the field already holds instead
        // of adding to it.
        edit->selectAll();
        TypeText(edit, text);
        Click(input, IDOK);
    });
    ClickDayNumber(dlg, cell);
}
