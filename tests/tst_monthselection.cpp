// SPDX-License-Identifier: MIT
#include <QDir>
#include <QTest>
#include <QWidget>

#include <climits>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/CalendarCells.h"
#include "support/ExpectedTexts.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"

namespace {

// A first-weekday column value for years outside the calendar: any cell of the first row will do,
// as long as the month's days follow it inside the grid.
constexpr int kAnyFirstRowCell = -1;

// Drives the calendar dialog through its edits and buttons to check which month a confirm shows
// and which file is read or saved for it. ShownCalendar lays out the given files and Start brings
// the dialog up on May 2006; a test then types into the edits, clicks, and compares grid, texts,
// message boxes and files. The edits' texts are read as numbers, and those numbers name the file,
// so month 13 or year -1 has a file of its own. Registered texts that are not saved make the
// confirm refuse.
QByteArrayList DayNumbers(CCalendarDlg& dlg) {
    QByteArrayList numbers;
    for (int cell = 0; cell < kGridCells; ++cell) {
        numbers += dlg.Grid().DayText(cell);
    }
    return numbers;
}

// The day numbers 1 … days from the cell on, every other cell empty.
QByteArrayList GridFrom(int firstCell, int days) {
    QByteArrayList numbers = Padded({});
    for (int day = 1; day <= days; ++day) {
        // The days must fit behind firstCell, or the index runs past the list. GridFrom(6, 31)
        // fills cells 6 to 36 and just reaches the last one.
        numbers[firstCell + day - 1] = QByteArray::number(day);
    }
    return numbers;
}

// The edit gains the focus, as a click into it gives, and the user types the text.
void Enter(CCalendarDlg& dlg, int id, const QByteArray& text) {
    // The focus has to come first: when an edit gains it, the text it holds then becomes the base
    // for telling later changes.
    dlg.GetDlgItem(id)->SetFocus();
    dlg.SetDlgItemText(id, text);
}

QByteArray LeapYearText() {
    return mb(u8"おめでとうございます！今年はうるう年です。");
}

QStringList MonthFiles() {
    // The month files lie in the working folder, which QDir() stands for. Sorting by name keeps
    // comparisons independent of the file system's order.
    return QDir().entryList({QStringLiteral("FNo*")}, QDir::Files, QDir::Name);
}

}  // namespace

class MonthSelectionTest : public QObject {
    Q_OBJECT
  private slots:
    void confirmShowsTheMonthTheEditsName_data();
    void confirmShowsTheMonthTheEditsName();
    void confirmToAMonthWithoutFileEmptiesTheTexts();
    void confirmWithUnchangedEditsReloadsTheFile_data();
    void confirmWithUnchangedEditsReloadsTheFile();
    void confirmIsRefusedWhileTextsAreUnsaved_data();
    void confirmIsRefusedWhileTextsAreUnsaved();
    void saveAfterConfirmWritesTheShownMonthsFile_data();
    void saveAfterConfirmWritesTheShownMonthsFile();
};

void MonthSelectionTest::confirmShowsTheMonthTheEditsName_data() {
    QTest::addColumn<QByteArray>("yearText");
    QTest::addColumn<QByteArray>("monthText");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("fileName");

    // Column 0 is Sunday, so a Saturday start is cell 6 and 31 days fill the grid to its last
    // cell, 36.
    QTest::newRow("July 2006 starts on a Saturday")
        << QByteArray("2006") << QByteArray("7") << 2006 << 7 << 6 << 31 << false << "FNo20067";
    QTest::newRow("a month with a leading blank reads as its number")
        << QByteArray("2006") << QByteArray(" 5") << 2006 << 5 << 1 << 31 << false << "FNo20065";
    // Reading stops at the first character that is no digit, yet the edit keeps "5x" as typed.
    QTest::newRow("digits followed by other text read as the digits")
        << QByteArray("2006") << QByteArray("5x") << 2006 << 5 << 1 << 31 << false << "FNo20065";
    // 2000 is divisible by 400 and therefore a leap year.
    QTest::newRow("February 2000 has 29 days and the leap message")
        << QByteArray("2000") << QByteArray("2") << 2000 << 2 << 2 << 29 << true << "FNo20002";
    QTest::newRow("February 2004 has 29 days and the leap message")
        << QByteArray("2004") << QByteArray("2") << 2004 << 2 << 0 << 29 << true << "FNo20042";
    // 1900 is divisible by 100 but not by 400, so it is no leap year.
    QTest::newRow("February 1900 has 28 days and no message")
        << QByteArray("1900") << QByteArray("2") << 1900 << 2 << 4 << 28 << false << "FNo19002";
    QTest::newRow("February 2006 has 28 days and no message")
        << QByteArray("2006") << QByteArray("2") << 2006 << 2 << 3 << 28 << false << "FNo20062";
    // The number is kept as 13 for the file name, although no days are laid out for it.
    QTest::newRow("month 13 gives an empty grid and loads its own file")
        << QByteArray("2006") << QByteArray("13") << 2006 << 13 << 0 << 0 << false << "FNo200613";
    QTest::newRow("month 0 gives an empty grid")
        << QByteArray("2006") << QByteArray("0") << 2006 << 0 << 0 << 0 << false << "FNo20060";
    QTest::newRow("month abc reads as month 0")
        << QByteArray("2006") << QByteArray("abc") << 2006 << 0 << 0 << 0 << false << "FNo20060";
    QTest::newRow("an empty month reads as month 0")
        << QByteArray("2006") << QByteArray() << 2006 << 0 << 0 << 0 << false << "FNo20060";
    QTest::newRow("a negative month gives an empty grid")
        << QByteArray("2006") << QByteArray("-3") << 2006 << -3 << 0 << 0 << false << "FNo2006-3";
    // The number is held at INT_MAX, 2147483647, which follows 2006 in the file name.
    QTest::newRow("a month beyond the int range reads as the highest int")
        << QByteArray("2006") << QByteArray("99999999999") << 2006 << INT_MAX << 0 << 0 << false
        << "FNo20062147483647";
    // The leap message goes by the year alone, so it appears in May as well.
    QTest::newRow("year abc is year 0, a leap year")
        << QByteArray("abc") << QByteArray("5") << 0 << 5 << 2 << 31 << true << "FNo05";
    QTest::newRow("year -1 keeps its minus sign in the file name")
        << QByteArray("-1") << QByteArray("5") << -1 << 5 << kAnyFirstRowCell << 31 << false
        << "FNo-15";
    // -2147483648 is divisible by 4 and not by 100, hence the leap message. The file name is the
    // year with its sign, followed by 12.
    QTest::newRow("the lowest int year")
        << QByteArray("-2147483648") << QByteArray("12") << INT_MIN << 12 << kAnyFirstRowCell << 31
        << true << "FNo-214748364812";
    QTest::newRow("a year below the int range reads as the lowest int")
        << QByteArray("-99999999999999999999") << QByteArray("3") << INT_MIN << 3
        << kAnyFirstRowCell << 31 << true << "FNo-21474836483";
    // INT_MAX is odd, so this year gets no leap message.
    QTest::newRow("a year beyond the int range reads as the highest int")
        << QByteArray("99999999999999999999") << QByteArray("5") << INT_MAX << 5 << kAnyFirstRowCell
        << 31 << false << "FNo21474836475";
}

void MonthSelectionTest::confirmShowsTheMonthTheEditsName() {
    QFETCH(QByteArray, yearText);
    QFETCH(QByteArray, monthText);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, days);
    QFETCH(bool, leap);
    QFETCH(QString, fileName);
    // The file's only text contains its own name, so the first cell later proves which file was
    // loaded.
    ShownCalendar cal({{fileName, Lines({"text of " + fileName.toLatin1()})}});
    QVERIFY(cal.Start());
    // What the former month showed must all go.
    for (int cell = 0; cell < kGridCells; ++cell) {
        // Set on the model without registering, so these texts do not count as unsaved and the
        // confirm goes through.
        cal.dlg.Model().SetText(cell, "former");
    }
    cal.dlg.SetDlgItemText(IDC_LEAP_YEAR_LABEL, "former");
    Enter(cal.dlg, IDC_YEAR_EDIT, yearText);
    Enter(cal.dlg, IDC_MONTH_EDIT, monthText);

    Click(cal.dlg, IDC_CONFIRM_BUTTON);

    QCOMPARE(cal.dlg.ShownYear(), year);
    QCOMPARE(cal.dlg.ShownMonth(), month);
    const QByteArrayList numbers = DayNumbers(cal.dlg);
    if (firstCell == kAnyFirstRowCell) {
        // Without an expected weekday the start is taken from the grid itself. It must lie in the
        // first row, cells 0 to 6, and a missing "1" gives -1 and fails; the comparison below
        // still checks that the days follow it without gaps.
        firstCell = static_cast<int>(numbers.indexOf("1"));
        QVERIFY(firstCell >= 0 && firstCell < 7);
    }
    QCOMPARE(numbers, GridFrom(firstCell, days));
    QCOMPARE(cal.dlg.GetDlgItemText(IDC_LEAP_YEAR_LABEL), leap ? LeapYearText() : QByteArray());
    QCOMPARE(ScheduleTexts(cal.dlg), Padded({"text of " + fileName.toLatin1()}));
    // The confirm leaves the edits as typed, so "abc" is not rewritten to 0.
    QCOMPARE(cal.dlg.GetDlgItemText(IDC_YEAR_EDIT), yearText);
    QCOMPARE(cal.dlg.GetDlgItemText(IDC_MONTH_EDIT), monthText);
    QCOMPARE(cal.dlg.Model().Tracking().justConfirmed, 0);
    QVERIFY(cal.ui.Boxes().empty());
}

void MonthSelectionTest::confirmToAMonthWithoutFileEmptiesTheTexts() {
    ShownCalendar cal({{"FNo20065", Lines(Padded({"May 1", {}, "May 3"}))}});
    QVERIFY(cal.Start());
    // Makes sure that May's texts were there, since otherwise the empty cells after the confirm
    // would prove nothing.
    QCOMPARE(ScheduleTexts(cal.dlg), Padded({"May 1", {}, "May 3"}));
    // Only the month is typed; the year edit still names 2006.
    Enter(cal.dlg, IDC_MONTH_EDIT, "6");

    Click(cal.dlg, IDC_CONFIRM_BUTTON);

    QCOMPARE(ScheduleTexts(cal.dlg), Padded({}));
    // 1 June 2006 is a Thursday, cell 4.
    QCOMPARE(DayNumbers(cal.dlg), GridFrom(4, 30));
    QVERIFY(cal.ui.Boxes().empty());
}

void MonthSelectionTest::confirmWithUnchangedEditsReloadsTheFile_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QByteArrayList>("captions");

    QTest::newRow("texts never registered give way to the file's")
        << false << QByteArray("from the file") << QByteArrayList{};
    // A declined overwrite leaves the registered text unsaved, so the confirm keeps it.
    QTest::newRow("a text left unsaved by a declined overwrite is kept")
        << true << QByteArray("not saved") << QByteArrayList{OverwriteCaption(), WarningCaption()};
}

void MonthSelectionTest::confirmWithUnchangedEditsReloadsTheFile() {
    QFETCH(bool, registered);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArrayList, captions);
    ShownCalendar cal({{"FNo20065", Lines(Padded({{}, {}, "from the file"}))}});
    QVERIFY(cal.Start());
    if (registered) {
        // Registering marks the text as unsaved, while the SetText in the other branch only stores
        // it. That mark is the whole difference between the two rows.
        Register(cal.dlg, cal.ui, 2, QStringLiteral("not saved"));
        // The file exists, so the save asks first, which gives the overwrite caption. The confirm
        // below then adds the warning.
        Click(cal.dlg, IDC_SAVE_BUTTON);
    } else {
        cal.dlg.Model().SetText(2, "not saved");
    }

    Click(cal.dlg, IDC_CONFIRM_BUTTON);

    QCOMPARE(cal.dlg.Model().Text(2), shown);
    QByteArrayList shownCaptions;
    for (const ScriptedUi::Box& box : cal.ui.Boxes()) {
        shownCaptions += box.caption;
    }
    QCOMPARE(shownCaptions, captions);
    // The file keeps its content on both ways: one never saves, the other has its overwrite
    // declined.
    QCOMPARE(cal.env.ReadFile("FNo20065"), Lines(Padded({{}, {}, "from the file"})));
    QCOMPARE(DayNumbers(cal.dlg), GridFrom(1, 31));
}

void MonthSelectionTest::confirmIsRefusedWhileTextsAreUnsaved_data() {
    QTest::addColumn<QByteArray>("monthText");

    // Typing the text that is already there changes nothing in the edit, so the refusal must come
    // from the unsaved text alone.
    QTest::newRow("with the edits unchanged") << QByteArray(" 5");
    QTest::newRow("with the month edit changed") << QByteArray("7");
}

void MonthSelectionTest::confirmIsRefusedWhileTextsAreUnsaved() {
    QFETCH(QByteArray, monthText);
    ShownCalendar cal({{"FNo20067", Lines({"July"})}});
    QVERIFY(cal.Start());
    // Registered while the month edit still reads " 5", because the edits' texts at that moment
    // are what a refusal puts back.
    Register(cal.dlg, cal.ui, 4, QStringLiteral(u"会議"));
    Enter(cal.dlg, IDC_MONTH_EDIT, monthText);

    Click(cal.dlg, IDC_CONFIRM_BUTTON);

    QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(cal.ui.Boxes()[0].caption, WarningCaption());
    QCOMPARE(cal.dlg.ShownMonth(), 5);
    QCOMPARE(DayNumbers(cal.dlg), GridFrom(1, 31));
    QCOMPARE(ScheduleTexts(cal.dlg), Padded({{}, {}, {}, {}, mb(u8"会議")}));
    // The leading blank comes back too, as the text is restored and not written anew from the
    // number.
    QCOMPARE(cal.dlg.GetDlgItemText(IDC_MONTH_EDIT), QByteArray(" 5"));
    // A refused confirm must not drop the mark, or the next one would throw the text away.
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
}

void MonthSelectionTest::saveAfterConfirmWritesTheShownMonthsFile_data() {
    QTest::addColumn<QByteArray>("yearText");
    QTest::addColumn<QByteArray>("monthText");
    QTest::addColumn<QString>("fileName");

    // The save names its file by the month that was shown, 0, and not by the letters still
    // standing in the edit.
    QTest::newRow("month abc saves to month 0's file")
        << QByteArray("2006") << QByteArray("abc") << "FNo20060";
    QTest::newRow("month 13 saves under 13")
        << QByteArray("2006") << QByteArray("13") << "FNo200613";
    QTest::newRow("year -1 saves under its minus sign")
        << QByteArray("-1") << QByteArray("5") << "FNo-15";
    QTest::newRow("the lowest int year saves under its minus sign")
        << QByteArray("-2147483648") << QByteArray("5") << "FNo-21474836485";
}

void MonthSelectionTest::saveAfterConfirmWritesTheShownMonthsFile() {
    QFETCH(QByteArray, yearText);
    QFETCH(QByteArray, monthText);
    QFETCH(QString, fileName);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    Enter(cal.dlg, IDC_YEAR_EDIT, yearText);
    Enter(cal.dlg, IDC_MONTH_EDIT, monthText);
    Click(cal.dlg, IDC_CONFIRM_BUTTON);
    // Comes after the confirm, which would be refused if a text were already registered.
    Register(cal.dlg, cal.ui, 0, QStringLiteral("first cell"));

    Click(cal.dlg, IDC_SAVE_BUTTON);

    // The list must hold this one name, which also shows that nothing was written for May, the
    // month shown before the confirm.
    QCOMPARE(MonthFiles(), QStringList{fileName});
    QCOMPARE(cal.env.ReadFile(fileName), Lines(Padded({"first cell"})));
    // No file existed before, so there is no overwrite question and the only box is the saved
    // notice.
    QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(cal.ui.Boxes()[0].text, SavedText());
}

QTEST_MAIN(MonthSelectionTest)
#include "tst_monthselection.moc"
