// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "res/ScheduleInputResource.h"
#include "res/SideDialogsResource.h"
#include "support/CalendarCells.h"
#include "support/MenuReading.h"
#include "support/ShownInput.h"
#include "support/ShownWindow.h"
#include "support/Typing.h"

// Drives the calendar window by key presses alone and checks that what can be done with the mouse
// can be done from the keyboard too. Each test starts a calendar of its own, makes it the active
// window and sends keys to the widget that has the focus. The results are read from the marked
// cell, the shown month, the dialogs and the message boxes. Handlers for dialogs must be set
// before the key that opens the dialog, because they run while that key is still being handled.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// The calendar of May 2006 (the 1st in cell 1, the 31st in cell 31), today the 2nd, active so
// that its keys reach it.
struct KeyboardCalendar : ShownCalendar {
    explicit KeyboardCalendar(LocalDate today = LocalDate{2006, 5, 2})
        : ShownCalendar({}, today, Role::MainWindow) {}
    // Starts the window and makes it the active one, so that its keys reach it.
    [[nodiscard]] bool Active() {
        // Call this once before any key is pressed, and check the result: without an active window
        // there is no focus widget to receive the keys.
        if (!Start()) {
            return false;
        }
        QApplication::setActiveWindow(dlg.Window());
        return QTest::qWaitForWindowActive(dlg.Window());
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The target is looked up anew for each key, so a key that moves the focus decides who
        // gets the next one, as for a user. The window itself takes the key when nothing has the
        // focus.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : dlg.Window(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    // The cell whose day number has the focus mark, or -1.
    int Marked() { return dlg.Grid().hasFocus() ? dlg.Grid().MarkedCell() : -1; }
};

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    // Keys and modifiers are held as int, with 0 for no modifier, and turned back into Qt's types
    // where they are pressed.
    void gridIsEnteredAndLeftByKeys_data() {
        QTest::addColumn<int>("enterKey");
        QTest::addColumn<int>("enterModifiers");
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("F6 in, Esc out") << int(Qt::Key_F6) << 0 << int(Qt::Key_Escape);
        QTest::newRow("Ctrl+G in, Tab out")
            << int(Qt::Key_G) << int(Qt::ControlModifier) << int(Qt::Key_Tab);
        QTest::newRow("F6 in, F6 out") << int(Qt::Key_F6) << 0 << int(Qt::Key_F6);
    }
    void gridIsEnteredAndLeftByKeys() {
        QFETCH(int, enterKey);
        QFETCH(int, enterModifiers);
        QFETCH(int, leaveKey);
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        // Remembered so that the test can check that leaving the grid returns the focus to the
        // widget it came from.
        QWidget* before = QApplication::focusWidget();
        QVERIFY(before != nullptr);
        cal.Press(enterKey, Qt::KeyboardModifiers(enterModifiers));
        // TodayCell() is one higher than the cell index the mark uses: for the 2nd in cell 2 it
        // gives 3.
        QCOMPARE(cal.Marked(), cal.dlg.TodayCell() - 1);
        cal.Press(leaveKey);
        QCOMPARE(cal.Marked(), -1);
        QCOMPARE(QApplication::focusWidget(), before);
        QVERIFY(cal.ui.Boxes().empty());
        // Escape is also the usual key to close a dialog; inside the grid it must do no more than
        // leave it.
        QVERIFY(!cal.dlg.IsEnded());
    }

    // Today is in June but May is shown, so there is no cell for today and the mark falls back to
    // the 1st, cell 1.
    void markStartsOnTheFirstWhenTodayIsNotShown() {
        KeyboardCalendar cal(LocalDate{2006, 6, 15});
        QVERIFY(cal.Active());
        cal.Press(Qt::Key_PageUp);
        QCOMPARE(cal.dlg.ShownMonth(), 5);
        cal.Press(Qt::Key_F6);
        QCOMPARE(cal.Marked(), 1);
    }

    // In May 2006 the cell number equals the day, so start and marked can be read as days. A move
    // that would leave the month is not made at all: 27 + 7 = 34 is past the 31st, and the mark
    // stays on 27 instead of going to the last day.
    void markMovesOverTheMonthsDays_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("marked");
        QTest::newRow("right across a row's end") << 6 << QList<int>{Qt::Key_Right} << 7;
        QTest::newRow("left across a row's start") << 7 << QList<int>{Qt::Key_Left} << 6;
        QTest::newRow("left stops at the 1st") << 1 << QList<int>{Qt::Key_Left} << 1;
        QTest::newRow("right stops at the 31st") << 31 << QList<int>{Qt::Key_Right} << 31;
        QTest::newRow("down a week") << 2 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 16;
        QTest::newRow("up stops above the 1st") << 3 << QList<int>{Qt::Key_Up} << 3;
        QTest::newRow("down stops below the 31st") << 27 << QList<int>{Qt::Key_Down} << 27;
        QTest::newRow("End and Home") << 10 << QList<int>{Qt::Key_End} << 31;
        QTest::newRow("Home") << 20 << QList<int>{Qt::Key_Home} << 1;
    }
    void markMovesOverTheMonthsDays() {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, marked);
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        cal.Press(Qt::Key_F6);
        // The mark enters on today, the 2nd. Home puts it on the 1st, from where start - 1 steps
        // to the right reach the wanted cell.
        cal.Press(Qt::Key_Home);
        for (int cell = 1; cell < start; ++cell) {
            cal.Press(Qt::Key_Right);
        }
        QCOMPARE(cal.Marked(), start);
        for (const int key : keys) {
            cal.Press(key);
        }
        QCOMPARE(cal.Marked(), marked);
    }

    void enterOpensTheMarkedDay_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOpensTheMarkedDay() {
        QFETCH(int, key);
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        cal.Press(Qt::Key_F6);
        cal.Press(Qt::Key_Right);
        QByteArray day;
        // The handler plays the user in the input dialog: it reads which day was opened, types a
        // text and confirms. The day is kept outside so that it can be checked after the dialog
        // has closed.
        cal.ui.OnNextDialog([&day](CDialog& d) {
            ShownInput input(d);
            day = input.dlg.GetDlgItemText(IDC_DAY_NUMBER_LABEL);
            TypeText(input.Edit(), QStringLiteral(u"歯医者"));
            input.Click(IDOK);
        });
        cal.Press(key);
        QCOMPARE(cal.ui.DialogsRun(), 1);
        QCOMPARE(day, QByteArray("3"));
        // The text must reach cell 3, the marked day, and not today's cell 2, where the mark
        // started.
        QCOMPARE(ScheduleTexts(cal.dlg).at(3), mb(u8"歯医者"));
        QVERIFY(cal.ui.Boxes().empty());
        QVERIFY(!cal.dlg.IsEnded());
    }

    void enterIsRefusedWhileTheMonthEditIsChanged() {
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        cal.dlg.GetDlgItem(IDC_MONTH_EDIT)->SetFocus();
        // The edit now says June while the grid still shows May, so a text entered now could go to
        // another month than the user means. Enter has to give a warning and open no dialog.
        cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, "6");
        cal.Press(Qt::Key_F6);
        QVERIFY(cal.Marked() >= 0);
        cal.Press(Qt::Key_Return);
        QCOMPARE(cal.ui.DialogsRun(), 0);
        QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
        QCOMPARE(cal.ui.Boxes().front().caption, mb(u8"注意"));
    }

    // The plain keys move by a month and with Ctrl by a year, which leaves the month at 5.
    void pageKeysShowOtherMonths_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << 2006 << 4;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 2006 << 6;
        QTest::newRow("Ctrl+Page Up")
            << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 2005 << 5;
        QTest::newRow("Ctrl+Page Down")
            << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 2007 << 5;
    }
    void pageKeysShowOtherMonths() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, year);
        QFETCH(int, month);
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        cal.Press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(cal.dlg.ShownYear(), year);
        QCOMPARE(cal.dlg.ShownMonth(), month);
        // The edits must follow the keys: if they kept the old month, they would count as changed
        // and block the next entry.
        QCOMPARE(AtoiText(cal.Text(IDC_MONTH_EDIT)), month);
        QCOMPARE(AtoiText(cal.Text(IDC_YEAR_EDIT)), year);
        QVERIFY(cal.ui.Boxes().empty());
    }

    // The mark follows the day and not the cell: 31 December is in cell 35, 31 January in cell 31.
    // February has no 31st, so the mark takes its last day.
    void pageKeysAcrossTheYearKeepTheMarkOnTheDay() {
        KeyboardCalendar cal(LocalDate{2006, 12, 31});
        QVERIFY(cal.Active());
        cal.Press(Qt::Key_F6);
        cal.Press(Qt::Key_PageDown);
        QCOMPARE(cal.dlg.ShownYear(), 2007);
        QCOMPARE(cal.dlg.ShownMonth(), 1);
        // January 2007 begins on a Monday: the 31st is in cell 31.
        QCOMPARE(cal.Marked(), 31);
        cal.Press(Qt::Key_PageDown);
        // February 2007 has 28 days, from a Thursday: its last day is in cell 31.
        QCOMPARE(cal.dlg.ShownMonth(), 2);
        QCOMPARE(cal.Marked(), 31);
    }

    void pageKeysAreRefusedWhileTextsAreUnsaved() {
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        Register(cal.dlg, cal.ui, 5, QStringLiteral(u"出張"));
        // Clears what the registration may have shown, so that the count below covers the page key
        // alone.
        cal.ui.ClearBoxes();
        cal.Press(Qt::Key_PageDown);
        QCOMPARE(cal.dlg.ShownMonth(), 5);
        QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
        QCOMPARE(cal.ui.Boxes().front().caption, mb(u8" 警告"));
        // The refused key must leave the month edit as it was too, or it would disagree with the
        // month on show.
        QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray(" 5"));
        QCOMPARE(ScheduleTexts(cal.dlg).at(5), mb(u8"出張"));
    }

    // A dialog number of 0 stands for an entry that shows a message box; its caption is then
    // given. The other rows expect a dialog and no box.
    void labelsAreReachedFromKeysAndTheWindowMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QByteArray>("caption");
        QTest::newRow("設定") << QStringLiteral(u"設定(&O)...") << IDD_COLOR_SETTINGS
                              << QByteArray();
        QTest::newRow("ＨＥＬＰ") << QStringLiteral(u"ＨＥＬＰ(&L)...") << IDD_HELP << QByteArray();
        QTest::newRow("日付の確認")
            << QStringLiteral(u"日付の確認(&K)...") << IDD_DATE_CHECK << QByteArray();
        QTest::newRow("バージョン情報")
            << QStringLiteral(u"バージョン情報(&V)...") << 0 << mb(u8"Ver7.01");
    }
    void labelsAreReachedFromKeysAndTheWindowMenu() {
        QFETCH(QString, item);
        QFETCH(int, dialog);
        QFETCH(QByteArray, caption);
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        int opened = 0;
        cal.ui.OnNextDialog([&opened](CDialog& d) { opened = d.Template().id; });
        QVERIFY(ChooseMenuItem(cal.dlg, item));
        QCOMPARE(opened, dialog);
        // Reads both ways: a box must appear when a caption is expected and must not when none is.
        QCOMPARE(cal.ui.Boxes().empty(), caption.isEmpty());
        if (!caption.isEmpty()) {
            QCOMPARE(cal.ui.Boxes().front().caption, caption);
        }
    }

    void coloursAreChosenFromTheKeyboard() {
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        QByteArray saved;
        // The handler runs while the dialog is open and sends its keys from there. A failed check
        // inside returns from the handler, not from the test itself.
        cal.ui.OnNextDialog([&saved](CDialog& d) {
            // The window has to be shown and active before focusWidget() can name a widget in it.
            d.Window()->show();
            QApplication::setActiveWindow(d.Window());
            QVERIFY(QTest::qWaitForWindowActive(d.Window()));
            // The buttons come first, as the template has them; the colour groups follow.
            QWidget* save = d.GetDlgItem(IDOK)->Widget();
            save->setFocus(Qt::TabFocusReason);
            QTest::keyClick(save, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d.GetDlgItem(IDCANCEL)->Widget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d.GetDlgItem(IDC_BACKGROUND_WHITE)->Widget());
            // Tab enters a group on its selected button and the arrow keys move within the group,
            // so two steps to the right go from white to light yellow.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(),
                     d.GetDlgItem(IDC_BACKGROUND_LIGHT_YELLOW)->Widget());
            // Tab leaves the whole group at once and lands on pink, the selected colour of the
            // next group, not on its first button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d.GetDlgItem(IDC_TODAY_PINK)->Widget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QCOMPARE(QApplication::focusWidget(), d.GetDlgItem(IDC_TODAY_WHITE)->Widget());
            // After the last group Tab wraps round to the first button, so the settings can be
            // saved without the mouse.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), save);
            QTest::keyClick(save, Qt::Key_Return);
        });
        QVERIFY(ChooseMenuItem(cal.dlg, u8"設定(&O)..."));
        // The saved file shows that the arrow keys really chose the colours and did not merely
        // move the focus.
        QCOMPARE(cal.env.ReadFile(QStringLiteral("setini")), QByteArray("3\r\n5\r\n"));
    }

    void f1OpensTheHelp() {
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        int opened = 0;
        cal.ui.OnNextDialog([&opened](CDialog& d) { opened = d.Template().id; });
        cal.Press(Qt::Key_F1);
        QCOMPARE(opened, IDD_HELP);
    }

    void windowMenuOpensFromTheContextMenuKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << 0;
    }
    void windowMenuOpensFromTheContextMenuKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        KeyboardCalendar cal;
        QVERIFY(cal.Active());
        // The key is pressed inside the call that reads the menu, because the menu has to be open
        // while its items are collected.
        const QStringList items =
            MenuTexts(ReadMenu([&] { cal.Press(key, Qt::KeyboardModifiers(modifiers)); }));
        QVERIFY2(items.contains(QStringLiteral(u"設定(&O)...")), qPrintable(items.join('|')));
        QVERIFY(items.contains(QStringLiteral(u"ＨＥＬＰ(&L)...")));
        QVERIFY(items.contains(QStringLiteral(u"バージョン情報(&V)...")));
        QVERIFY(items.contains(QStringLiteral(u"日付の確認(&K)...")));
    }

  private:
    // The edits pad a single digit with a blank, as in " 5", so the text is trimmed first. A text
    // that is no number gives 0, which equals none of the expected months or years.
    static int AtoiText(const QByteArray& text) { return text.trimmed().toInt(); }
};

// Widgets, focus and active windows need a full QApplication, so the main function without a GUI
// would not do here.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
