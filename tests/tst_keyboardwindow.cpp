// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <utility>
#include <vector>

#include "core/MonthModel.h"
#include "keyboard/CalendarKeyboard.h"
#include "platform/Dialog.h"
#include "platform/MonthGridControl.h"
#include "res/CalendarResource.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// The calendar keyboard against a window of its own: a button and the day grid, and a record of
// what the keyboard asked the window to do.

namespace {

// Simulated key presses drive a CalendarKeyboard attached to a small dialog, and the test checks
// where the grid's mark lands and which requests reach the window. The dialog plays both sides: it
// owns the month model that the grid shows, and it implements the interface through which the
// keyboard asks for another month, help or focus. Creating the dialog must come first, since its
// initialisation finds the grid and attaches the keyboard.
constexpr int kButtonId = 1;
constexpr int kGridId = 2;

constexpr ControlTemplate kControls[] = {
    {ControlKind::PushButton, kButtonId, u8"ボタン", 180, 0, 40, 14, ws::kTabStop},
    {ControlKind::MonthGrid, kGridId, u8"", 0, 0, 0, 0, 0},
};

const DialogTemplate kFakeTemplate{
    .id = 1,
    .caption = u8"キーボード",
    .width = 426,
    .height = 325,
    .fontFace = u8"ＭＳ Ｐゴシック",
    .fontPoints = 9,
    .minimizeBox = false,
    .controls = kControls,
    .monthGrid = kCalendarTemplate.monthGrid,
};

class FakeWindow : public CDialog, public KeyboardWindow {
  public:
    FakeWindow() : CDialog(kFakeTemplate) {}

    MonthModel model;
    // -1 stands for no today in the shown month; F6 then marks the 1st instead.
    int todayCell = -1;
    std::vector<std::pair<int, int>> monthsAsked;
    int helps = 0;

    QWidget* KeyWindow() const override { return Window(); }
    MonthGridControl& DayGrid() const override { return *m_grid; }
    const MonthModel& ShownMonthModel() const override { return model; }
    int TodayCellShown() const override { return todayCell; }
    // The model really changes month here, so after Page Down the mark is checked against June's
    // cells, not May's.
    void ShowMonthByKeyboard(int year, int month) override {
        monthsAsked.emplace_back(year, month);
        model.ShowMonth(year, month);
    }
    void OpenHelp() override { ++helps; }
    void FocusFirstControl() override { GetDlgItem(kButtonId)->SetFocus(); }

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid = qobject_cast<MonthGridControl*>(GetDlgItem(kGridId)->Widget());
        model.ShowMonth(2006, 5);
        m_grid->SetModel(&model);
        // Comes last because DayGrid() dereferences m_grid, which is null until the lookup above.
        new CalendarKeyboard(*this);
        return TRUE;
    }

  private:
    MonthGridControl* m_grid = nullptr;
};

}  // namespace

class KeyboardWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void keysMoveTheMarkAndAskTheWindow();
};

// May 2006 has the 1st in cell 1 and the 31st in cell 31.
void KeyboardWindowTest::keysMoveTheMarkAndAskTheWindow() {
    TestEnvironment env;
    ScriptedUi ui;
    FakeWindow window;
    window.Create();
    window.Window()->show();
    QApplication::setActiveWindow(window.Window());
    // Focus needs an active window; without one, focusWidget() may be null and the key presses
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(window.Window()));
    MonthGridControl& grid = window.DayGrid();
    // The target is looked up at each press, so keys follow the focus between button and grid.
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    };

    press(Qt::Key_F6);
    QCOMPARE(grid.MarkedCell(), 1);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    // Right adds one cell and Down a week: 1 + 1 + 7 = 9.
    QCOMPARE(grid.MarkedCell(), 9);
    press(Qt::Key_End);
    QCOMPARE(grid.MarkedCell(), 31);
    QSignalSpy pressed(&grid, &MonthGridControl::DayNumberPressed);
    press(Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
    // In May 2006 cell and day number are equal, so 31 would match either.
    QCOMPARE(pressed[0][0].toInt(), 31);

    // June has 30 days: the mark goes to its last.
    press(Qt::Key_PageDown);
    QCOMPARE(window.monthsAsked, (std::vector<std::pair<int, int>>{{2006, 6}}));
    // 1 June 2006 is a Thursday, in cell 4; the 30th is in cell 33.
    QCOMPARE(grid.MarkedCell(), 33);
    press(Qt::Key_F1);
    QCOMPARE(window.helps, 1);

    press(Qt::Key_Escape);
    QCOMPARE(grid.MarkedCell(), -1);
    QVERIFY(window.GetDlgItem(kButtonId)->Widget()->hasFocus());

    // With today in cell 2, F6 prefers it to the 1st, which is in cell 4 in June.
    window.todayCell = 2;
    press(Qt::Key_F6);
    QCOMPARE(grid.MarkedCell(), 2);
    window.DestroyWindow();
}

QTEST_MAIN(KeyboardWindowTest)
#include "tst_keyboardwindow.moc"
