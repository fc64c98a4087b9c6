// SPDX-License-Identifier: MIT
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/MenuReading.h"
#include "support/ShownWindow.h"

namespace {

// The events assistive technologies are sent, by the object they are about (a grid cell's are
// about the cell's interface).
std::vector<QAccessibleInterface*> g_focusEvents;
// Like the other two lists, it outlives a single test, so a test clears the list it reads just
// before the action it watches.
std::vector<QAccessibleInterface*> g_descriptionEvents;
std::vector<QObject*> g_valueEvents;

// Qt calls an installed update handler in place of its own delivery to the platform. Focus and
// description events keep the interface rather than the object, because the tests compare it with
// a single cell of the table.
void RecordEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        g_focusEvents.push_back(event->accessibleInterface());
    } else if (event->type() == QAccessible::DescriptionChanged) {
        g_descriptionEvents.push_back(event->accessibleInterface());
    } else if (event->type() == QAccessible::ValueChanged) {
        g_valueEvents.push_back(event->object());
    }
}

QAccessibleInterface* Table(CCalendarDlg& dlg) {
    return QAccessible::queryAccessibleInterface(&dlg.Grid());
}

// The child index is the cell number. Tests compare the returned pointer with recorded events, so
// the table has to hand out the same interface for a cell on each call.
QAccessibleInterface* CellOf(CCalendarDlg& dlg, int cell) {
    return Table(dlg)->child(cell);
}

// Picks one cell's events out of the list, since a change of month or of settings can announce
// many cells.
std::size_t CountOf(const std::vector<QAccessibleInterface*>& events,
                    const QAccessibleInterface* which) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), which));
}

// A copy of what an interface said at the moment of the walk. It does not follow later changes: a
// test that alters the window has to walk again or ask the interface itself.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QStringList actions;
};

// Every visible object of the window's tree, as a screen reader walks it.
void Walk(QAccessibleInterface* node, std::vector<Node>& nodes) {
    // An invisible object ends the walk for its whole subtree, so its children are not listed even
    // if they call themselves visible. The null check covers a missing child and a window without
    // an interface.
    if (node == nullptr || node->state().invisible) {
        return;
    }
    QStringList actions;
    // Objects that offer no actions, plain labels for instance, may return null here and keep an
    // empty list.
    if (QAccessibleActionInterface* action = node->actionInterface()) {
        actions = action->actionNames();
    }
    nodes.push_back({node->role(), node->text(QAccessible::Name),
                     node->text(QAccessible::Description), node->state(), actions});
    for (int i = 0; i < node->childCount(); ++i) {
        Walk(node->child(i), nodes);
    }
}

std::vector<Node> Tree(QWidget* window) {
    std::vector<Node> nodes;
    Walk(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

// A name a Japanese reader speaks: no word of English letters (「OK」, the button text of the
// About window, is as much Japanese as English).
bool IsJapaneseName(const QString& name) {
    // Two Latin letters in a row make a word, so an access key as in 設定(O) passes while "Help"
    // fails. Full-width letters lie outside the range and pass too.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    return name == QLatin1String("OK") || !latinWord.match(name).hasMatch();
}

// Every control a keyboard user can reach is named, in Japanese; radio buttons are radio
// buttons.
void CheckControls(QWidget* window) {
    int focusable = 0;
    for (const Node& node : Tree(window)) {
        // The dialog's own object can be focusable as well, but it is the window and not a
        // control, so it is left out of the count.
        if (!node.state.focusable || node.role == QAccessible::Dialog) {
            continue;
        }
        ++focusable;
        // A failed check returns from CheckControls and not from its caller, which goes on with
        // the test already marked as failed.
        QVERIFY2(!node.name.trimmed().isEmpty(),
                 qPrintable(QStringLiteral("unnamed control of role %1").arg(node.role)));
        QVERIFY2(IsJapaneseName(node.name), qPrintable(node.name));
        QVERIFY2(node.role != QAccessible::CheckBox, qPrintable(node.name));
    }
    // Without this, a window whose tree came out empty would pass with nothing checked.
    QVERIFY(focusable > 0);
}

// The first node with exactly this name, or nullptr. The pointer leads into the caller's vector,
// which has to stay alive and unchanged while it is used.
const Node* Find(const std::vector<Node>& nodes, const QString& name) {
    for (const Node& node : nodes) {
        if (node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace

// The tests read and operate the windows through the interfaces an assistive tool uses, and
// compare the answers with what the month, the files and the settings call for. Each test has its
// own window and folder, while the event handler and the active state are set up once in
// initTestCase and shared.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(RecordEvent);
        // Offscreen, no bridge to AT-SPI turns the events on; the test stands in for it.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        // Qt drops accessibility updates while it is inactive, so a failure here explains missing
        // events better than the tests that wait for them would.
        QVERIFY(QAccessible::isActive());
    }

    void everyDialogsControlsAreNamed() {
        ShownCalendar cal({{QStringLiteral("setini"), "1\r\n1\r\n"}}, LocalDate{2006, 5, 2},
                          ShownCalendar::Role::MainWindow);
        QVERIFY(cal.Start());
        CheckControls(cal.dlg.Window());
        for (const char8_t* item : {u8"設定(&O)...", u8"ＨＥＬＰ(&L)...", u8"日付の確認(&K)...",
                                    u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)..."}) {
            // If the menu item opens no dialog, the script stays in the queue and the flag stays
            // false, which the check after the choice turns into a failure.
            bool ran = false;
            cal.ui.OnNextDialog([&ran](CDialog& d) {
                // The scripted run does not show the dialog itself. Left hidden, its objects would
                // be invisible and Walk would skip them.
                d.Window()->show();
                CheckControls(d.Window());
                ran = true;
            });
            QVERIFY(ChooseMenuItem(cal.dlg, item));
            QVERIFY(ran);
        }
        bool ran = false;
        cal.ui.OnNextDialog([&ran](CDialog& d) {
            d.Window()->show();
            CheckControls(d.Window());
            const std::vector<Node> nodes = Tree(d.Window());
            // A failure here leaves the lambda before ran is set, so the outer check fails as
            // well.
            QVERIFY(Find(nodes, QStringLiteral(u"予定入力")) != nullptr);
            ran = true;
        });
        ClickDayNumber(cal.dlg, 2);
        QVERIFY(ran);
    }

    void colourDialogsRadioButtonsAreRadioButtons() {
        ShownCalendar cal({{QStringLiteral("setini"), "2\r\n1\r\n"}});
        QVERIFY(cal.Start());
        bool ran = false;
        cal.ui.OnNextDialog([&ran](CDialog& d) {
            d.Window()->show();
            int radios = 0;
            for (const Node& node : Tree(d.Window())) {
                if (node.role == QAccessible::RadioButton) {
                    ++radios;
                    // The role alone does not let a tool operate the button: it also has to be
                    // told that there is a state to change and a press to change it with.
                    QVERIFY(node.state.checkable);
                    QVERIFY(node.actions.contains(QAccessibleActionInterface::pressAction()));
                }
            }
            // The count spans both groups, so a button announced under another role shows up as a
            // lower number.
            QCOMPARE(radios, 10);
            // The dialog opens with white and pink checked; a press through the accessible
            // action checks as a click does, and the group clears the others.
            const auto checked = [&d](int id) {
                // The state is a copy made at the call, so the lambda asks for it again each time
                // instead of keeping one from before the press.
                return QAccessible::queryAccessibleInterface(d.GetDlgItem(id)->Widget())
                    ->state()
                    .checked;
            };
            // Two groups hold a white: each says which it is.
            const auto description = [&d](int id) {
                return QAccessible::queryAccessibleInterface(d.GetDlgItem(id)->Widget())
                    ->text(QAccessible::Description);
            };
            QCOMPARE(description(IDC_BACKGROUND_WHITE), QStringLiteral(u"背景色"));
            QCOMPARE(description(IDC_TODAY_WHITE), QStringLiteral(u"今日の日付"));
            QVERIFY(checked(IDC_BACKGROUND_WHITE));
            QVERIFY(!checked(IDC_BACKGROUND_LIGHT_GREEN));
            QAccessibleInterface* green = QAccessible::queryAccessibleInterface(
                d.GetDlgItem(IDC_BACKGROUND_LIGHT_GREEN)->Widget());
            // The results are read straight after this call, so the press has to take effect
            // before doAction returns.
            green->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(checked(IDC_BACKGROUND_LIGHT_GREEN));
            QVERIFY(!checked(IDC_BACKGROUND_WHITE));
            // The other group keeps its choice: pressing a background colour must not clear the
            // colour for today.
            QVERIFY(checked(IDC_TODAY_PINK));
            ran = true;
        });
        QVERIFY(ChooseMenuItem(cal.dlg, u8"設定(&O)..."));
        QVERIFY(ran);
    }

    void calendarControlsTellWhatTheyAre() {
        ShownCalendar cal({{QStringLiteral("FNo20065"), Lines({"", "", mb(u8"歯医者")})}});
        QVERIFY(cal.Start());
        const std::vector<Node> nodes = Tree(cal.dlg.Window());
        QVERIFY(Find(nodes, QStringLiteral(u"月")) != nullptr);
        const Node* monthSpin = Find(nodes, QStringLiteral(u"月の増減"));
        QVERIFY(monthSpin != nullptr);
        QCOMPARE(monthSpin->role, QAccessible::SpinBox);
        QVERIFY(monthSpin->actions.contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(Find(nodes, QStringLiteral(u"年の増減")) != nullptr);

        QAccessibleInterface* spin =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(IDC_MONTH_SPIN)->Widget());
        // Today is 2 May 2006 by default, so the spin starts at 5. One accessible step has to
        // reach both the edit's text and the spin's own value, which become 6.
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), 5);
        spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray("6"));
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), 6);
    }

    // The grid is a table of 6 rows of 7 weekdays, one cell for each of its 37 cells, at its
    // frame; the weekday headers are the column headers, and the cells are no labels.
    void gridIsATableOfItsCells() {
        ShownCalendar cal;
        QVERIFY(cal.Start());
        QAccessibleInterface* table = Table(cal.dlg);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(cal.dlg.Window());
        // A tool walking down from the window has to meet the table among its children, not just
        // find it by asking the widget directly.
        QVERIFY(window->indexOfChild(table) >= 0);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* grid = table->tableInterface();
        QVERIFY(grid != nullptr);
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->columnCount(), 7);
        QCOMPARE(table->childCount(), kGridCells);
        QCOMPARE(grid->cellAt(0, 0), table->child(0));
        // The 37 cells fill five full rows and two places of the sixth: cell 36 is at row 36 / 7 =
        // 5, column 36 % 7 = 1. The next place, (5, 2), lies inside the 6 by 7 table but has no
        // cell, so it answers null.
        QCOMPARE(grid->cellAt(5, 1), table->child(36));
        QCOMPARE(grid->cellAt(5, 2), nullptr);
        QCOMPARE(grid->columnDescription(0), QStringLiteral(u"日"));
        const QStringList weekdays = QStringLiteral(u"日 月 火 水 木 金 土").split(u' ');
        for (int cell = 0; cell < kGridCells; ++cell) {
            QAccessibleInterface* c = table->child(cell);
            QCOMPARE(c->role(), QAccessible::Cell);
            QCOMPARE(table->indexOfChild(c), cell);
            QAccessibleTableCellInterface* place = c->tableCellInterface();
            QCOMPARE(place->rowIndex(), cell / 7);
            QCOMPARE(place->columnIndex(), cell % 7);
            const QList<QAccessibleInterface*> headers = place->columnHeaderCells();
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
            QCOMPARE(headers[0]->text(QAccessible::Name), weekdays[cell % 7]);
            const QRect frame = cal.dlg.Grid().FrameRect(cell);
            // FrameRect is in the grid's own coordinates while accessible rectangles are in screen
            // coordinates, hence the mapping of the corner; the size needs none.
            QCOMPARE(c->rect(), QRect(cal.dlg.Grid().mapToGlobal(frame.topLeft()), frame.size()));
            // Hit testing is the way back: the screen point at the middle of a cell has to lead to
            // the same interface the index gave.
            QCOMPARE(table->childAt(c->rect().center().x(), c->rect().center().y()), c);
        }
    }

    // Every cell's text is its accessible text, with or without a day, so that tools reading
    // the window as text find each one; a day's name is its number.
    void everyCellsTextIsItsText() {
        ShownCalendar cal;
        QVERIFY(cal.Start());
        for (int cell = 0; cell < kGridCells; ++cell) {
            // The text goes into the model directly, with a different number for each cell so that
            // a mix-up shows. Its "&" has to come through as a character and not be taken for the
            // mark of an access key.
            cal.dlg.Model().SetText(cell, mb(u8"予定") + QByteArray::number(cell) + "&R");
        }
        for (int cell = 0; cell < kGridCells; ++cell) {
            QAccessibleInterface* c = CellOf(cal.dlg, cell);
            QAccessibleTextInterface* text = c->textInterface();
            QVERIFY(text != nullptr);
            const QString expected = QStringLiteral(u"予定%1&R").arg(cell);
            QCOMPARE(text->text(0, text->characterCount()), expected);
            // The count is in characters of the converted text, not in bytes of the model: 予定7&R
            // has 5.
            QCOMPARE(text->characterCount(), expected.size());
            // May 2006 starts on a Monday: cell c holds day c.
            QCOMPARE(c->text(QAccessible::Name),
                     cell >= 1 && cell <= 31 ? QString::number(cell) : QString());
            // Cells 0 and 32 to 36 lie outside May. They still give their text to a reader, but
            // they have no name and cannot take the focus.
            QCOMPARE(c->state().focusable, cell >= 1 && cell <= 31);
        }
    }

    void dayNumbersTellTheirDateAndCanBePressed() {
        // Lines of a month file belong to cells and not to days: index 2 is cell 2, which in May
        // 2006 happens to be the 2nd.
        ShownCalendar cal({{QStringLiteral("FNo20065"), Lines({"", "", mb(u8"歯医者")})}});
        QVERIFY(cal.Start());
        QAccessibleInterface* second = CellOf(cal.dlg, 2);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("2"));
        // The description joins date, weekday and the cell's text. Cell 3 has no text and ends
        // after its weekday; cell 0 has no day and gives nothing.
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral(u"5月2日 火曜日 歯医者"));
        QAccessibleInterface* third = CellOf(cal.dlg, 3);
        // 3 May is a public holiday in Japan, but no settings file turns the holiday marks on
        // here, so the description leaves it out.
        QCOMPARE(third->text(QAccessible::Description), QStringLiteral(u"5月3日 水曜日"));
        QAccessibleInterface* empty = CellOf(cal.dlg, 0);
        QCOMPARE(empty->text(QAccessible::Description), QString());

        QByteArray day;
        // The script just reads the day number from the dialog and leaves it open; RunModal then
        // cancels it, so the test does not hang.
        cal.ui.OnNextDialog([&day](CDialog& d) { day = d.GetDlgItemText(IDC_DAY_NUMBER_LABEL); });
        QVERIFY(second->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // The press returns before the day's dialog runs, so a screen reader never waits on it.
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(day, QByteArray());
        // QTRY_COMPARE lets the event loop run while it waits, which gives the postponed dialog
        // its chance to open.
        QTRY_COMPARE(day, QByteArray("2"));
    }

    void controlsAreReadInTemplateOrder() {
        ShownCalendar cal;
        QVERIFY(cal.Start());
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(cal.dlg.Window());
        QCOMPARE(window->child(0)->text(QAccessible::Name), QStringLiteral(u"年月確定"));
        QCOMPARE(window->child(1)->text(QAccessible::Name), QStringLiteral(u"月"));
        // Looking up a child's index has to agree with fetching by index, or a tool stepping from
        // one control to the next would lose its place.
        QCOMPARE(window->indexOfChild(window->child(1)), 1);
    }

    void changesAreAnnounced() {
        ShownCalendar cal({{QStringLiteral("FNo20066"), Lines({"", "", "", "", mb(u8"出張")})}});
        QVERIFY(cal.Start());
        // June 2006 starts on a Thursday, which is cell 4, so line index 4 of its file is the 1st.
        // In May the same cell holds the 4th: the interface stays and its description changes.
        QAccessibleInterface* firstOfJune = CellOf(cal.dlg, 4);
        // Cleared after Start, so that announcements made while the window was created are not
        // counted.
        g_descriptionEvents.clear();
        cal.dlg.ShowMonthThroughConfirm(2006, 6);
        QTRY_COMPARE(CountOf(g_descriptionEvents, firstOfJune), std::size_t{1});
        QCOMPARE(firstOfJune->text(QAccessible::Description),
                 QStringLiteral(u"6月1日 木曜日 出張"));

        g_valueEvents.clear();
        QAccessibleInterface* spin =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(IDC_YEAR_SPIN)->Widget());
        spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        // Compared without waiting, so the event has to be sent before the action returns. A
        // second value event, from another control that follows the year, would fail the count.
        QCOMPARE(g_valueEvents.size(), std::size_t{1});
        QCOMPARE(g_valueEvents.front(), spin->object());
    }

    // With holidays marked, a holiday's name follows its weekday; the name stays the number.
    void dayNumbersTellTheirHolidayWhenMarked() {
        // The third settings line turns the holiday marks on. May 2026 starts on a Friday, cell 5,
        // so a day sits in the cell four above its number: line index 8 is the 4th.
        ShownCalendar cal(
            {{QStringLiteral("setini"), QByteArray("1\r\n1\r\n1\r\n")},
             {QStringLiteral("FNo20265"), Lines({"", "", "", "", "", "", "", "", mb(u8"歯医者")})}},
            LocalDate{2026, 5, 12});
        QVERIFY(cal.Start());
        const auto label = [&cal](int cell) { return CellOf(cal.dlg, cell); };
        QCOMPARE(label(8)->text(QAccessible::Name), QStringLiteral("4"));
        QCOMPARE(label(8)->text(QAccessible::Description),
                 QStringLiteral(u"5月4日 月曜日 みどりの日 歯医者"));
        // In 2026 Constitution Day, 3 May, falls on a Sunday. The 4th and 5th are holidays
        // themselves, so the substitute holiday moves on to Wednesday the 6th.
        QCOMPARE(label(10)->text(QAccessible::Description),
                 QStringLiteral(u"5月6日 水曜日 振替休日"));
        QCOMPARE(label(11)->text(QAccessible::Description), QStringLiteral(u"5月7日 木曜日"));

        g_descriptionEvents.clear();
        // The item is a toggle. The marks were on from the settings file, so choosing it takes the
        // holiday names away, and the descriptions change although neither the month nor the texts
        // do.
        QVERIFY(ChooseMenuItem(cal.dlg, u8"祝日を表示する(&H)"));
        QTRY_COMPARE(CountOf(g_descriptionEvents, label(8)), std::size_t{1});
        QCOMPARE(label(8)->text(QAccessible::Description), QStringLiteral(u"5月4日 月曜日 歯医者"));
        QCOMPARE(label(10)->text(QAccessible::Description), QStringLiteral(u"5月6日 水曜日"));
    }

    void movingTheMarkTellsTheNewDay() {
        ShownCalendar cal({}, LocalDate{2006, 5, 2}, ShownCalendar::Role::MainWindow);
        QVERIFY(cal.Start());
        // The keys are sent to the application's focus widget, which is null without an active
        // window, so the test waits for activation first.
        QApplication::setActiveWindow(cal.dlg.Window());
        QVERIFY(QTest::qWaitForWindowActive(cal.dlg.Window()));
        g_focusEvents.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(!g_focusEvents.empty());
        // The last event is the one that matters, because moving the focus may announce other
        // objects on the way. F6 ends on today's cell, 2, and Down goes a week further, 2 + 7 = 9.
        QCOMPARE(g_focusEvents.back(), CellOf(cal.dlg, 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(g_focusEvents.back(), CellOf(cal.dlg, 9));
        QAccessibleInterface* ninth = CellOf(cal.dlg, 9);
        QVERIFY(ninth->state().focused);
        // The grid holds the focus as one widget, so the cell left behind has to give up its
        // focused state and the table has to name the new one.
        QVERIFY(!CellOf(cal.dlg, 2)->state().focused);
        QCOMPARE(Table(cal.dlg)->focusChild(), ninth);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
