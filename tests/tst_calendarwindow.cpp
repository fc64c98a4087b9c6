// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/ShownWindow.h"
#include "support/Typing.h"

// Shows the calendar window and checks its texts, grid, focus, spinners, window flags and
// accessibility. Each test builds its own ShownCalendar and calls Start() before it touches a
// control, so no window state passes from one test to the next. Created without arguments, the
// calendar opens on May 2006; startUpLaysOutTheMonth passes another date instead. Qt Test runs the
// private slots and calls a slot that has a _data twin once per row, finding the columns by name,
// so the names in addColumn and QFETCH must agree.
class CalendarWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startUpFillsTodaysMonth();
    void startUpLaysOutTheMonth_data();
    void startUpLaysOutTheMonth();
    void focusAfterStartUpIsOnTheConfirmButton();
    void spinnersStepTowardTheirEnds_data();
    void spinnersStepTowardTheirEnds();
    void arrowClickGivesTheBuddyTheFocusFirst();
    void windowIsFixedWithoutMaximiseBox();
    void controlTextRoundTripsBytes_data();
    void controlTextRoundTripsBytes();
    void typingRefusesCharactersWithoutCp932Form();
    void controlsReadByAssistiveTechnologies();
};

// The month is padded to two places, so May reads " 5"; the blank matters because the same bytes
// become the base text for detecting changes. Day 1 in cell 1 with cell 0 empty shows that weeks
// begin on Sunday, as 1 May 2006 was a Monday.
void CalendarWindowTest::startUpFillsTodaysMonth() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray(" 5"));
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), QByteArray("2006"));
    QCOMPARE(cal.Text(IDC_LEAP_YEAR_LABEL), QByteArray());
    QCOMPARE(cal.dlg.Grid().DayText(1), QByteArray("1"));
    QCOMPARE(cal.dlg.Grid().DayText(0), QByteArray());
    QCOMPARE(cal.dlg.TodayCell(), 3);
    QCOMPARE(cal.Text(IDC_TODAY_BANNER), mb(u8"本日は  2006年 5月 2  です。"));
    QCOMPARE(cal.dlg.Window()->windowTitle(), QStringLiteral(u"Okurimo　Ｖｅｒ　7.01"));
    // The month edit's focus handler ran at start-up, and the last step took the base texts.
    QCOMPARE(cal.dlg.Model().Tracking().editTouched, kMarkSet);
    QCOMPARE(cal.dlg.Model().Tracking().baseMonthText, QByteArray(" 5"));
    QCOMPARE(cal.dlg.Model().Tracking().baseYearText, QByteArray("2006"));
}

// The last day's cell is the weekday of the 1st, counted from Sunday as 0, plus the month's length
// minus one. July 2006 begins on a Saturday, so day 31 is in cell 6 + 30 = 36. A firstEmptyCell of
// -1 means that no cell is left over after the last day.
void CalendarWindowTest::startUpLaysOutTheMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("lastDayCell");
    QTest::addColumn<QByteArray>("lastDayText");
    QTest::addColumn<int>("firstEmptyCell");
    QTest::addColumn<bool>("leap");
    QTest::newRow("31 days from a Saturday reach the last cell")
        << 2006 << 7 << 36 << QByteArray("31") << -1 << false;
    QTest::newRow("February 2009 fills cells 0 to 27 only")
        << 2009 << 2 << 27 << QByteArray("28") << 28 << false;
    // 1 February 2008 was a Friday, so day 1 is in cell 5, day 29 in cell 33, and cell 34 is the
    // first empty one.
    QTest::newRow("leap February shows the message and 29 days")
        << 2008 << 2 << 5 + 28 << QByteArray("29") << 34 << true;
    // 2000 is divisible by 400 and therefore leap. Using March also shows that the message depends
    // on the year and not on February being displayed.
    QTest::newRow("2000 is a leap year") << 2000 << 3 << 3 + 30 << QByteArray("31") << 34 << true;
}

void CalendarWindowTest::startUpLaysOutTheMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, lastDayCell);
    QFETCH(QByteArray, lastDayText);
    QFETCH(int, firstEmptyCell);
    QFETCH(bool, leap);
    // The month under test is passed as today's date, so start-up itself has to lay it out, with
    // no spinner or confirm involved.
    ShownCalendar cal({}, LocalDate{year, month, 1});
    QVERIFY(cal.Start());
    QCOMPARE(cal.dlg.Grid().DayText(lastDayCell), lastDayText);
    if (firstEmptyCell >= 0) {
        for (int cell = firstEmptyCell; cell < kGridCells; ++cell) {
            QCOMPARE(cal.dlg.Grid().DayText(cell), QByteArray());
        }
    }
    QCOMPARE(cal.Text(IDC_LEAP_YEAR_LABEL),
             leap ? mb(u8"おめでとうございます！今年はうるう年です。") : QByteArray());
}

void CalendarWindowTest::focusAfterStartUpIsOnTheConfirmButton() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    // Polls instead of comparing once, because the focus may arrive only after the window has been
    // activated, which can happen later than the return of Start().
    QTRY_COMPARE(QApplication::focusWidget(), cal.dlg.GetDlgItem(IDC_CONFIRM_BUTTON)->Widget());
}

// Steps past an end are dropped and do not wrap: from 5, the fourth Up reaches month 1 and the
// other five change nothing. A stepped value loses the padding, so " 5" becomes "4".
void CalendarWindowTest::spinnersStepTowardTheirEnds_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("Up lowers the month")
        << IDC_MONTH_EDIT << QByteArray(" 5") << int(Qt::Key_Up) << 1 << QByteArray("4");
    QTest::newRow("Up stops at month 1")
        << IDC_MONTH_EDIT << QByteArray(" 5") << int(Qt::Key_Up) << 9 << QByteArray("1");
    QTest::newRow("Down raises the month")
        << IDC_MONTH_EDIT << QByteArray(" 5") << int(Qt::Key_Down) << 1 << QByteArray("6");
    QTest::newRow("Down stops at month 12")
        << IDC_MONTH_EDIT << QByteArray(" 5") << int(Qt::Key_Down) << 20 << QByteArray("12");
    QTest::newRow("Up lowers the year")
        << IDC_YEAR_EDIT << QByteArray("2006") << int(Qt::Key_Up) << 2 << QByteArray("2004");
    QTest::newRow("Down stops at year 4000 without separators")
        << IDC_YEAR_EDIT << QByteArray("3999") << int(Qt::Key_Down) << 3 << QByteArray("4000");
    QTest::newRow("Up stops at year 0")
        << IDC_YEAR_EDIT << QByteArray("1") << int(Qt::Key_Up) << 3 << QByteArray("0");
}

void CalendarWindowTest::spinnersStepTowardTheirEnds() {
    QFETCH(int, edit);
    QFETCH(QByteArray, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QByteArray, result);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    // The spinner must count from the text in the edit, not from the month or year shown at
    // start-up. With "3999" the first Down gives 4000 and the next two leave it there.
    cal.dlg.SetDlgItemText(edit, start);
    QWidget* widget = cal.dlg.GetDlgItem(edit)->Widget();
    widget->setFocus();
    for (int i = 0; i < presses; ++i) {
        // The keys go to the edit, not to the spin control, so the edit has to pass the arrow keys
        // on as steps.
        QTest::keyClick(widget, static_cast<Qt::Key>(key));
    }
    QCOMPARE(cal.Text(edit), result);
}

void CalendarWindowTest::arrowClickGivesTheBuddyTheFocusFirst() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QWidget* spin = cal.dlg.GetDlgItem(IDC_MONTH_SPIN)->Widget();
    // Start-up has already stored " 5" here. Emptying it first means that the value found after
    // the click can only come from the focus handler running again.
    cal.dlg.Model().Tracking().baseMonthText.clear();
    // Two pixels below the top edge lies the upper arrow, which lowers the month like the Up key.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    // The focus handler saw the text from before the step.
    QCOMPARE(cal.dlg.Model().Tracking().baseMonthText, QByteArray(" 5"));
    QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray("4"));
    QCOMPARE(QApplication::focusWidget(), cal.dlg.GetDlgItem(IDC_MONTH_EDIT)->Widget());
}

void CalendarWindowTest::windowIsFixedWithoutMaximiseBox() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QWidget* window = cal.dlg.Window();
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->parentWidget() == nullptr);
}

// The rows mix valid Japanese text with bytes that form no complete character. Converting those to
// Unicode and back would normally lose them, yet the control must return exactly what was set.
void CalendarWindowTest::controlTextRoundTripsBytes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Japanese text in the leap-year label")
        << int(IDC_LEAP_YEAR_LABEL) << mb(u8"会議　１０時");
    // 0x82 opens a two-byte character in CP932, and its second byte is absent here.
    QTest::newRow("a lead byte left at the end of a label")
        << int(IDC_LEAP_YEAR_LABEL) << QByteArray("abc\x82", 4);
    QTest::newRow("0xFF 0xFE in an edit") << int(IDC_MONTH_EDIT) << QByteArray("\xFF\xFE", 2);
    QTest::newRow("a cut character in the banner")
        << int(IDC_TODAY_BANNER) << QByteArray("\x81", 1);
}

void CalendarWindowTest::controlTextRoundTripsBytes() {
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    cal.dlg.SetDlgItemText(id, bytes);
    QCOMPARE(cal.Text(id), bytes);
}

void CalendarWindowTest::typingRefusesCharactersWithoutCp932Form() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    auto* edit = qobject_cast<QLineEdit*>(cal.dlg.GetDlgItem(IDC_YEAR_EDIT)->Widget());
    edit->setFocus();
    edit->selectAll();
    // The whole year is selected, so the first accepted character replaces it. The emoji has no
    // CP932 form and must vanish without leaving a substitute such as a question mark.
    TypeText(edit, QStringLiteral(u"年\U0001F600"));
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), mb(u8"年"));
}

void CalendarWindowTest::controlsReadByAssistiveTechnologies() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    cal.dlg.SetDlgItemText(IDC_LEAP_YEAR_LABEL, mb(u8"会議"));
    struct Expect {
        int id;
        QAccessible::Role role;
        QString text;
    };
    // The grid is expected to report the table role with an empty name, while the save button must
    // offer its caption as its name.
    const Expect expected[] = {
        {IDC_LEAP_YEAR_LABEL, QAccessible::StaticText, QStringLiteral(u"会議")},
        {IDC_MONTH_GRID, QAccessible::Table, QString()},
        {IDC_SAVE_BUTTON, QAccessible::Button, QStringLiteral(u"月間予定保存")},
        {IDC_MONTH_EDIT, QAccessible::EditableText, QStringLiteral(" 5")},
    };
    for (const Expect& e : expected) {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(cal.dlg.GetDlgItem(e.id)->Widget());
        QVERIFY(face != nullptr);
        QCOMPARE(face->role(), e.role);
        // An edit's content is exposed as its value, whereas labels and buttons expose their text
        // as the name.
        const QString text = e.role == QAccessible::EditableText ? face->text(QAccessible::Value)
                                                                 : face->text(QAccessible::Name);
        QCOMPARE(text, e.text);
    }
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CalendarWindowTest)
#include "tst_calendarwindow.moc"
