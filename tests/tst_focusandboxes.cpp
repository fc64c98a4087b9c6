// SPDX-License-Identifier: MIT
// Where the window layer's focus and message boxes decide what the change tracking sees: a
// popup menu that closes, and Esc on the real message boxes.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/CalendarCells.h"
#include "support/ShownWindow.h"
#include "support/Typing.h"

namespace {

enum class Guard { DayClick, Save };

QLineEdit* CalendarEdit(ShownCalendar& cal, int id) {
    return static_cast<QLineEdit*>(cal.dlg.GetDlgItem(id)->Widget());
}

// Opens the edit's right-click menu and closes it with Esc, as the user does.
void OpenAndCloseContextMenu(QLineEdit* edit) {
    QTimer::singleShot(0, edit, [] {
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(),
                            edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &event);
}

// When the next modal box shows: Esc, then whether the box is still open, then its button of
// the role is clicked if it is.
void PressEscapeThenAnswer(bool& stayedOpen, QMessageBox::ButtonRole answer) {
    QTimer::singleShot(0, [&stayedOpen, answer] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box.data(),
                        Qt::Key_Escape);
        QTimer::singleShot(0, [&stayedOpen, answer, box] {
            stayedOpen = !box.isNull() && box->isVisible();
            if (stayedOpen) {
                for (QAbstractButton* button : box->buttons()) {
                    if (box->buttonRole(button) == answer) {
                        button->click();
                    }
                }
            }
        });
    });
}

}  // namespace

Q_DECLARE_METATYPE(Guard)

class FocusAndBoxesTest : public QObject {
    Q_OBJECT
  private slots:
    void closedPopupIsNoFocusGain_data();
    void closedPopupIsNoFocusGain();
    void focusBackAfterABoxIsAFocusGain();
    void escapeOnTheRealBoxes_data();
    void escapeOnTheRealBoxes();
};

void FocusAndBoxesTest::closedPopupIsNoFocusGain_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Guard>("guard");
    QTest::addColumn<QByteArray>("refusal");
    const QByteArray changed = mb(u8"年月を変更した場合は\n\n年月確定ボタンを押して下さい。");
    QTest::newRow("month edit, then a day click")
        << IDC_MONTH_EDIT << QStringLiteral("6") << Guard::DayClick << changed;
    QTest::newRow("year edit, then a day click")
        << IDC_YEAR_EDIT << QStringLiteral("2007") << Guard::DayClick << changed;
    QTest::newRow("month edit, then the save")
        << IDC_MONTH_EDIT << QStringLiteral("6") << Guard::Save
        << mb(u8"月を変更した場合は\n\n年月確定ボタンを押して下さい。");
    QTest::newRow("year edit, then the save")
        << IDC_YEAR_EDIT << QStringLiteral("2007") << Guard::Save
        << mb(u8"年を変更した場合は\n\n年月確定ボタンを押して下さい。");
}

// The edit is changed, its right-click menu opened and closed with Esc: the edit never lost the
// focus, so the change still counts and the guard refuses.
void FocusAndBoxesTest::closedPopupIsNoFocusGain() {
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(Guard, guard);
    QFETCH(QByteArray, refusal);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QLineEdit* field = CalendarEdit(cal, edit);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    TypeText(field, typed);
    OpenAndCloseContextMenu(field);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    // What Qt hands the focus widget when the last popup closes; the offscreen screen leaves
    // the window inactive after the menu instead, so it is delivered here as on a desktop.
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(field, &back);

    if (guard == Guard::DayClick) {
        ClickDayNumber(cal.dlg, 3);
    } else {
        Click(cal.dlg, IDC_SAVE_BUTTON);
    }
    QCOMPARE(cal.ui.DialogsRun(), 0);
    QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(cal.ui.Boxes()[0].text, refusal);
    QCOMPARE(cal.ui.Boxes()[0].caption, mb(u8"注意"));
    QVERIFY(!cal.env.Exists(QStringLiteral("FNo20065")));
}

// Focus that comes back when a message box or dialog closes, or the window is activated
// again, takes the edit's text afresh.
void FocusAndBoxesTest::focusBackAfterABoxIsAFocusGain() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QLineEdit* field = CalendarEdit(cal, IDC_MONTH_EDIT);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    TypeText(field, QStringLiteral("6"));
    cal.dlg.Model().Tracking().editTouched = 0;
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(field, &back);
    QCOMPARE(cal.dlg.Model().Tracking().baseMonthText, QByteArray("6"));
    QCOMPARE(cal.dlg.Model().Tracking().editTouched, kMarkSet);
}

void FocusAndBoxesTest::escapeOnTheRealBoxes_data() {
    QTest::addColumn<UINT>("type");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("answer");
    QTest::newRow("Esc does nothing on a Yes/No box") << UINT{MB_YESNO} << true << IDYES;
    QTest::newRow("Esc closes an OK box") << UINT{MB_OK} << false << IDOK;
}

void FocusAndBoxesTest::escapeOnTheRealBoxes() {
    QFETCH(UINT, type);
    QFETCH(bool, stays);
    QFETCH(int, answer);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    SetUi(nullptr);
    bool stayedOpen = false;
    PressEscapeThenAnswer(stayedOpen, QMessageBox::YesRole);
    const int result = cal.dlg.MessageBox(mb(u8"質問"), mb(u8"題"), type);
    SetUi(&cal.ui);
    QCOMPARE(stayedOpen, stays);
    QCOMPARE(result, answer);
}

QTEST_MAIN(FocusAndBoxesTest)
#include "tst_focusandboxes.moc"
