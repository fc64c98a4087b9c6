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
#include "res/CalendarGridIds.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "res/ScheduleInputResource.h"
#include "res/WindowMenu.h"
#include "support/CalendarCells.h"
#include "support/ShownWindow.h"

namespace {

// The events assistive technologies are sent, by the object they are about.
std::vector<QObject*> g_focusEvents;
std::vector<QObject*> g_descriptionEvents;
std::vector<QObject*> g_valueEvents;

void RecordEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        g_focusEvents.push_back(event->object());
    } else if (event->type() == QAccessible::DescriptionChanged) {
        g_descriptionEvents.push_back(event->object());
    } else if (event->type() == QAccessible::ValueChanged) {
        g_valueEvents.push_back(event->object());
    }
}

struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QStringList actions;
};

// Every visible object of the window's tree, as a screen reader walks it.
void Walk(QAccessibleInterface* node, std::vector<Node>& nodes) {
    if (node == nullptr || node->state().invisible) {
        return;
    }
    QStringList actions;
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
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    return name == QLatin1String("OK") || !latinWord.match(name).hasMatch();
}

// Every control a keyboard user can reach is named, in Japanese; radio buttons are radio
// buttons.
void CheckControls(QWidget* window) {
    int focusable = 0;
    for (const Node& node : Tree(window)) {
        if (!node.state.focusable || node.role == QAccessible::Dialog) {
            continue;
        }
        ++focusable;
        QVERIFY2(!node.name.trimmed().isEmpty(),
                 qPrintable(QStringLiteral("unnamed control of role %1").arg(node.role)));
        QVERIFY2(IsJapaneseName(node.name), qPrintable(node.name));
        QVERIFY2(node.role != QAccessible::CheckBox, qPrintable(node.name));
    }
    QVERIFY(focusable > 0);
}

const Node* Find(const std::vector<Node>& nodes, const QString& name) {
    for (const Node& node : nodes) {
        if (node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(RecordEvent);
        // Offscreen, no bridge to AT-SPI turns the events on; the test stands in for it.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void everyDialogsControlsAreNamed() {
        ShownCalendar cal({{QStringLiteral("setini"), "1\r\n1\r\n"}}, LocalDate{2006, 5, 2},
                          ShownCalendar::Role::MainWindow);
        QVERIFY(cal.Start());
        CheckControls(cal.dlg.Window());
        for (const UINT command : {IDM_SETTINGS, IDM_HELP, IDM_DATE_CHECK, IDM_ABOUTBOX}) {
            bool ran = false;
            cal.ui.OnNextDialog([&ran](CDialog& d) {
                d.Window()->show();
                CheckControls(d.Window());
                ran = true;
            });
            cal.dlg.SendSysCommand(command);
            QVERIFY(ran);
        }
        bool ran = false;
        cal.ui.OnNextDialog([&ran](CDialog& d) {
            d.Window()->show();
            CheckControls(d.Window());
            const std::vector<Node> nodes = Tree(d.Window());
            QVERIFY(Find(nodes, QStringLiteral(u"予定入力")) != nullptr);
            // The field says its day before its hints.
            QVERIFY(Find(nodes, QStringLiteral(u"5月2日の予定")) != nullptr);
            ran = true;
        });
        Click(cal.dlg, DayLabelId(2));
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
                    QVERIFY(node.state.checkable);
                    QVERIFY(node.actions.contains(QAccessibleActionInterface::pressAction()));
                }
            }
            QCOMPARE(radios, 10);
            // The dialog opens with white and pink checked; a press through the accessible
            // action checks as a click does, and the group clears the others.
            const auto checked = [&d](int id) {
                return QAccessible::queryAccessibleInterface(d.GetDlgItem(id)->Widget())
                    ->state()
                    .checked;
            };
            // Two groups hold a white: each says which it is, and where in it the button is.
            const auto description = [&d](int id) {
                return QAccessible::queryAccessibleInterface(d.GetDlgItem(id)->Widget())
                    ->text(QAccessible::Description);
            };
            QCOMPARE(description(IDC_BACKGROUND_WHITE), QStringLiteral(u"背景色 5個中1番目"));
            QCOMPARE(description(IDC_BACKGROUND_GREY), QStringLiteral(u"背景色 5個中4番目"));
            QCOMPARE(description(IDC_TODAY_PINK), QStringLiteral(u"今日の日付 5個中1番目"));
            QCOMPARE(description(IDC_TODAY_WHITE), QStringLiteral(u"今日の日付 5個中5番目"));
            // The note is read with the dialog: a reader skips a one-word label of a dialog.
            QCOMPARE(
                QAccessible::queryAccessibleInterface(d.Window())->text(QAccessible::Description),
                QStringLiteral(u"次回起動時に有効になります"));
            QVERIFY(checked(IDC_BACKGROUND_WHITE));
            QVERIFY(!checked(IDC_BACKGROUND_LIGHT_GREEN));
            QAccessibleInterface* green = QAccessible::queryAccessibleInterface(
                d.GetDlgItem(IDC_BACKGROUND_LIGHT_GREEN)->Widget());
            green->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(checked(IDC_BACKGROUND_LIGHT_GREEN));
            QVERIFY(!checked(IDC_BACKGROUND_WHITE));
            QVERIFY(checked(IDC_TODAY_PINK));
            ran = true;
        });
        cal.dlg.SendSysCommand(IDM_SETTINGS);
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
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), 5);
        spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray("6"));
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), 6);
    }

    void dayNumbersTellTheirDateAndCanBePressed() {
        ShownCalendar cal({{QStringLiteral("FNo20065"), Lines({"", "", mb(u8"歯医者")})}});
        QVERIFY(cal.Start());
        QAccessibleInterface* second =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(DayLabelId(2))->Widget());
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("2"));
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral(u"5月2日 火曜日 歯医者"));
        QAccessibleInterface* third =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(DayLabelId(3))->Widget());
        QCOMPARE(third->text(QAccessible::Description), QStringLiteral(u"5月3日 水曜日"));
        QAccessibleInterface* empty =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(DayLabelId(0))->Widget());
        QCOMPARE(empty->text(QAccessible::Description), QString());

        QByteArray day;
        cal.ui.OnNextDialog([&day](CDialog& d) { day = d.GetDlgItemText(IDC_DAY_NUMBER_LABEL); });
        QVERIFY(second->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // The press returns before the day's dialog runs, so a screen reader never waits on it.
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(day, QByteArray());
        QTRY_COMPARE(day, QByteArray("2"));
    }

    void controlsAreReadInTemplateOrder() {
        ShownCalendar cal;
        QVERIFY(cal.Start());
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(cal.dlg.Window());
        QCOMPARE(window->child(0)->text(QAccessible::Name), QStringLiteral(u"年月確定"));
        QCOMPARE(window->child(1)->text(QAccessible::Name), QStringLiteral(u"月"));
        QCOMPARE(window->indexOfChild(window->child(1)), 1);
    }

    void changesAreAnnounced() {
        ShownCalendar cal({{QStringLiteral("FNo20066"), Lines({"", "", "", "", mb(u8"出張")})}});
        QVERIFY(cal.Start());
        QWidget* firstOfJune = cal.dlg.GetDlgItem(DayLabelId(4))->Widget();
        g_descriptionEvents.clear();
        cal.dlg.ShowMonthThroughConfirm(2006, 6);
        QTRY_VERIFY(
            std::count(g_descriptionEvents.begin(), g_descriptionEvents.end(), firstOfJune) == 1);
        QAccessibleInterface* day =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(DayLabelId(4))->Widget());
        QCOMPARE(day->text(QAccessible::Description), QStringLiteral(u"6月1日 木曜日 出張"));

        g_valueEvents.clear();
        QAccessibleInterface* spin =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(IDC_YEAR_SPIN)->Widget());
        spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(g_valueEvents.size(), std::size_t{1});
        QCOMPARE(g_valueEvents.front(), spin->object());
    }

    // With holidays marked, a holiday's name follows its weekday; the name stays the number.
    void dayNumbersTellTheirHolidayWhenMarked() {
        ShownCalendar cal(
            {{QStringLiteral("setini"), QByteArray("1\r\n1\r\n1\r\n")},
             {QStringLiteral("FNo20265"), Lines({"", "", "", "", "", "", "", "", mb(u8"歯医者")})}},
            LocalDate{2026, 5, 12});
        QVERIFY(cal.Start());
        const auto label = [&cal](int cell) {
            return QAccessible::queryAccessibleInterface(
                cal.dlg.GetDlgItem(DayLabelId(cell))->Widget());
        };
        QCOMPARE(label(8)->text(QAccessible::Name), QStringLiteral("4"));
        QCOMPARE(label(8)->text(QAccessible::Description),
                 QStringLiteral(u"5月4日 月曜日 みどりの日 歯医者"));
        QCOMPARE(label(10)->text(QAccessible::Description),
                 QStringLiteral(u"5月6日 水曜日 振替休日"));
        QCOMPARE(label(11)->text(QAccessible::Description), QStringLiteral(u"5月7日 木曜日"));

        g_descriptionEvents.clear();
        cal.dlg.SendSysCommand(IDM_HOLIDAYS);
        QObject* fourth = cal.dlg.GetDlgItem(DayLabelId(8))->Widget();
        QTRY_VERIFY(std::count(g_descriptionEvents.begin(), g_descriptionEvents.end(), fourth) ==
                    1);
        QCOMPARE(label(8)->text(QAccessible::Description), QStringLiteral(u"5月4日 月曜日 歯医者"));
        QCOMPARE(label(10)->text(QAccessible::Description), QStringLiteral(u"5月6日 水曜日"));
    }

    void movingTheMarkTellsTheNewDay() {
        ShownCalendar cal({}, LocalDate{2006, 5, 2}, ShownCalendar::Role::MainWindow);
        QVERIFY(cal.Start());
        QApplication::setActiveWindow(cal.dlg.Window());
        QVERIFY(QTest::qWaitForWindowActive(cal.dlg.Window()));
        g_focusEvents.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(!g_focusEvents.empty());
        QCOMPARE(g_focusEvents.back(), cal.dlg.GetDlgItem(DayLabelId(2))->Widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(g_focusEvents.back(), cal.dlg.GetDlgItem(DayLabelId(9))->Widget());
        QAccessibleInterface* ninth =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(DayLabelId(9))->Widget());
        QVERIFY(ninth->state().focused);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
