// SPDX-License-Identifier: MIT
#include <QDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "appearance/SideDialogs.h"
#include "core/ColorSettings.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "holidays/HolidayMarking.h"
#include "platform/Menu.h"
#include "search/SearchDialog.h"
#include "search/SearchWindowMenu.h"
#include "support/TestEnvironment.h"

namespace {

// A window for the items to work on, which records what they asked of it.
class FakeWindow : public FeatureWindow {
  public:
    // One message box as it was asked for, kept for the tests to compare.
    struct Box {
        QByteArray text;
        QByteArray caption;
        UINT type;
    };

    // The widget belongs to the fake window and goes with it, along with any dialogs parented to
    // it.
    QWidget* Widget() const override { return m_widget.get(); }
    // Answers at once instead of opening a box, which would wait for a user and hang the test.
    int MessageBox(const QByteArray& text, const QByteArray& caption, UINT type) override {
        boxes.push_back({text, caption, type});
        return IDOK;
    }
    FakeWindow() { m_month.ShowMonth(2006, 5); }

    const MonthModel& Month() const override { return m_month; }
    MonthModel& WritableMonth() override { return m_month; }
    // A fixed day in the month shown, so that no result depends on the clock.
    LocalDate Today() const override { return {2006, 5, 2}; }
    // Only records the request: m_month stays on May 2006, so tests look at wentTo and not at the
    // month.
    void GoToMonth(int year, int month) override { wentTo.push_back({year, month}); }
    void DayMarksChanged() override { ++marksChanged; }

    std::vector<Box> boxes;
    int marksChanged = 0;
    std::vector<std::pair<int, int>> wentTo;

  private:
    std::unique_ptr<QWidget> m_widget = std::make_unique<QWidget>();
    MonthModel m_month;
};

// A menu with the items a feature adds, on a fake window.
struct FeatureMenu {
    // The menu and the window come before the items, which are built from both.
    CMenu menu;
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
    WindowMenuItems items{menu, window};

    // Runs an item by its label, as a user would pick it. A label that is not in the menu gives ID
    // 0, below the first item's 16.
    bool Choose(const char8_t* text) { return menu.Run(menu.IdOf(mb(text))); }
    // The result points into the menu's own items, so look an item up after all of them have been
    // added. It is null where no item has the text.
    const CMenu::Item* Find(const char8_t* text) const {
        for (const CMenu::Item& item : menu.Items()) {
            if (!item.separator && item.text == mb(text)) {
                return &item;
            }
        }
        return nullptr;
    }
};

}  // namespace

class WindowMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void itemsAreNumberedInSixteensAfterTheWindowsCommands();
    void holidayItemTurnsTheMarkingOver_data();
    void holidayItemTurnsTheMarkingOver();
    void versionItemTellsItOnTheWindow();
    void searchItemOpensOneWindowThatShowsTheChosenMonth();
};

// The window's commands keep their IDs and are left to the window; the appended items take 16,
// 32, ... and a command with the low four bits set still reaches its item.
void WindowMenuTest::itemsAreNumberedInSixteensAfterTheWindowsCommands() {
    CMenu menu;
    menu.AppendWindowCommand(SC_CLOSE, "close");
    menu.AppendSeparator();
    QList<int> ran;
    QCOMPARE(menu.AppendItem("first", [&ran] { ran << 1; }), UINT(16));
    QCOMPARE(menu.AppendItem("second", [&ran] { ran << 2; }), UINT(32));
    QCOMPARE(menu.IdOf("second"), UINT(32));
    QCOMPARE(menu.IdOf("close"), SC_CLOSE);
    QCOMPARE(menu.IdOf("none"), UINT(0));

    QVERIFY(!menu.Run(SC_CLOSE));
    // With the low four bits cleared, 15 becomes 0, which is no item, and 48 would be a third
    // item, which was not added. 31 becomes 16 and so runs the first.
    QVERIFY(!menu.Run(15));
    QVERIFY(!menu.Run(48));
    QVERIFY(menu.Run(31));
    QVERIFY(menu.Run(32));
    // One entry for each accepted command shows that the refused ones ran nothing. The parentheses
    // keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(ran, (QList<int>{1, 2}));
}

void WindowMenuTest::holidayItemTurnsTheMarkingOver_data() {
    QTest::addColumn<bool>("markedBefore");
    QTest::addColumn<bool>("settingsWritable");
    QTest::addColumn<QByteArray>("savedSettings");
    QTest::addColumn<int>("boxes");
    // Marking turned on adds a third line to the settings, and turned off leaves only two.
    QTest::newRow("off to on, remembered") << false << true << QByteArray("1\r\n1\r\n1\r\n") << 0;
    QTest::newRow("on to off, remembered") << true << true << QByteArray("1\r\n1\r\n") << 0;
    // The empty settings in this row are not compared, since the test reads the file only where no
    // box is expected.
    QTest::newRow("a failed save is told, the window still shows the choice")
        << false << false << QByteArray() << 1;
}

void WindowMenuTest::holidayItemTurnsTheMarkingOver() {
    QFETCH(bool, markedBefore);
    QFETCH(bool, settingsWritable);
    QFETCH(QByteArray, savedSettings);
    QFETCH(int, boxes);
    TestEnvironment env;
    if (!settingsWritable) {
        // A directory that has the settings file's name keeps the file from being opened for
        // writing, so the save fails.
        QVERIFY(QDir(env.Path()).mkdir("setini"));
    }
    // The flag is global and the row before left it turned over, so every row sets it first.
    g_markHolidays = markedBefore;
    FeatureMenu menu;
    AddHolidayItems(menu.items);
    const CMenu::Item* item = menu.Find(u8"祝日を表示する(&H)");
    QVERIFY(item != nullptr);
    // The check mark is a function asked anew each time, so the same item can show the state
    // before and after the choice. It has to be set before it can be called.
    QVERIFY(item->checked);
    QCOMPARE(item->checked(), markedBefore);

    QVERIFY(menu.Choose(u8"祝日を表示する(&H)"));

    QCOMPARE(g_markHolidays, !markedBefore);
    QCOMPARE(item->checked(), !markedBefore);
    // The window is told once, in the row with the failed save too.
    QCOMPARE(menu.window->marksChanged, 1);
    QCOMPARE(int(menu.window->boxes.size()), boxes);
    if (boxes != 0) {
        QCOMPARE(menu.window->boxes.front().text, mb(u8"設定を保存出来ません。"));
    } else {
        QCOMPARE(env.ReadFile("setini"), savedSettings);
    }
}

void WindowMenuTest::versionItemTellsItOnTheWindow() {
    TestEnvironment env;
    FeatureMenu menu;
    AddLabelItems(menu.items);
    QVERIFY(menu.Choose(u8"バージョン情報(&V)..."));
    QCOMPARE(menu.window->boxes.size(), std::size_t(1));
    QCOMPARE(menu.window->boxes.front().text,
             mb(u8"Ver 7.01  2006/5      Okurimo developers\n\n README.md "));
    QCOMPARE(menu.window->boxes.front().caption, QByteArray("Ver7.01"));
    QCOMPARE(menu.window->boxes.front().type, MB_OK);
}

// The search window belongs to the window the item ran on, opens once however often the item is
// chosen, and a month chosen in it goes to that window.
void WindowMenuTest::searchItemOpensOneWindowThatShowsTheChosenMonth() {
    TestEnvironment env;
    FeatureMenu menu;
    AddSearchItems(menu.items);
    QVERIFY(menu.Choose(u8"予定の検索(&S)..."));
    // The second choice still counts as run, though it must not add another dialog.
    QVERIFY(menu.Choose(u8"予定の検索(&S)..."));
    // Searching below the fake window's widget also proves the parent: a dialog without one would
    // not be found.
    const QList<SearchDialog*> dialogs = menu.window->Widget()->findChildren<SearchDialog*>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.front()->isVisible());
    // Emitting the signal takes the place of a user's pick. No event loop runs before the check,
    // so the month has to reach the window during this call.
    emit dialogs.front()->monthChosen(2007, 3);
    QCOMPARE(menu.window->wentTo, (std::vector<std::pair<int, int>>{{2007, 3}}));
}

// Sets up the application object before any test runs, as the QWidget in each fake window cannot
// be created without one.
QTEST_MAIN(WindowMenuTest)
#include "tst_windowmenu.moc"
