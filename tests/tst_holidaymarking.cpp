// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "holidays/HolidayMarking.h"
#include "platform/WinApp.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "support/CalendarCells.h"
#include "support/MenuReading.h"
#include "support/ShownWindow.h"

namespace {

// Drives the calendar window through its menu and settings dialog and checks that the holiday
// marking agrees in the places that hold it: the global g_markHolidays, the "setini" file and the
// day tooltips. OpenCalendar supplies a starting file and a fixed date, and a test calls Start()
// before it looks at anything. In the file a third line "1" means marked; turning marking off
// drops that line and keeps the two colour codes above it. The flag is global and outlasts a
// window, so a test reads it only after its own calendar has started.
const QString kItemText = QStringLiteral("祝日を表示する(&H)");

// Cells count from Sunday. May 2026 starts on a Friday, cell 5, so the 4th is in cell 5 + 4 - 1 =
// 8.
int CellOfMay2026(int day) {
    return CellOfDay(LayOutMonth(2026, 5), day);
}

// The calendar window as the program runs it, on 2026-05-12, with the given "setini" (none when
// null).
struct OpenCalendar : ShownCalendar {
    explicit OpenCalendar(const QByteArray& settings)
        : ShownCalendar(SettingsFile(settings), LocalDate{2026, 5, 12}, Role::MainWindow) {}

    // Goes to a month the way a user does, through the two edit fields and the confirm button. The
    // check at the end leaves only this helper when it fails: the failure is recorded, but the
    // calling test runs on.
    void Show(int year, int month) {
        dlg.SetDlgItemText(IDC_YEAR_EDIT, FormatInt("%4d", year));
        dlg.SetDlgItemText(IDC_MONTH_EDIT, FormatInt("%2d", month));
        Click(dlg, IDC_CONFIRM_BUTTON);
        QCOMPARE(dlg.ShownMonth(), month);
    }
    QString ToolTip(int cell) { return dlg.Grid().DayToolTip(cell); }

    // The value returned is the item's check mark as it was before the choice, so the first choice
    // in an unmarked calendar gives false and the next one true.
    std::optional<bool> ChooseFromMenu() { return ChooseFromWindowMenu(dlg, Qt::Key_H, kItemText); }

    // Opens the settings dialog with a click on "設定", picks grey and black and saves.
    void SaveColours() {
        // Set up ahead of the click below, because the dialog is answered while that click is
        // still being handled.
        ui.OnNextDialog([](CDialog& d) {
            d.Window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.Window()));
            // Grey and black are each stored as code 4, which is why the files expected after a
            // save begin with "4\r\n4\r\n".
            QTest::mouseClick(d.GetDlgItem(IDC_BACKGROUND_GREY)->Widget(), Qt::LeftButton);
            QTest::mouseClick(d.GetDlgItem(IDC_TODAY_BLACK)->Widget(), Qt::LeftButton);
            QTest::mouseClick(d.GetDlgItem(IDOK)->Widget(), Qt::LeftButton);
        });
        QTest::mouseClick(dlg.GetDlgItem(IDC_SETTINGS_LABEL)->Widget(), Qt::LeftButton);
    }
};

}  // namespace

// Qt Test calls a function ending in _data first and then runs its namesake once for each row, so
// each row gets a new window and a new "setini".
class HolidayMarkingTest : public QObject {
    Q_OBJECT
  private slots:
    void menuTurnsMarkingOverAndRemembersIt_data();
    void menuTurnsMarkingOverAndRemembersIt();
    void markingReadAtStartUpShowsInTheMenu_data();
    void markingReadAtStartUpShowsInTheMenu();
    void colourSaveKeepsTheMarking_data();
    void colourSaveKeepsTheMarking();
    void twoLineFileIsLeftByteForByte();
    void failedSaveTellsTheUserAndKeepsTheFile();
    void toolTipsNameTheHolidaysOfTheShownMonth_data();
    void toolTipsNameTheHolidaysOfTheShownMonth();
    void choosingTheItemRepaintsTheDayNumbers();
};

// "marked" is the file after the first choice, "unmarked" after the second. The colour codes must
// survive both.
void HolidayMarkingTest::menuTurnsMarkingOverAndRemembersIt_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("marked");
    QTest::addColumn<QByteArray>("unmarked");

    // Without a file the colours are saved as 1 and 1, and turning marking off leaves a two-line
    // file behind instead of removing it.
    QTest::newRow("no file") << QByteArray() << QByteArray("1\r\n1\r\n1\r\n")
                             << QByteArray("1\r\n1\r\n");
    QTest::newRow("a two-line file keeps its colours")
        << QByteArray("3\r\n4\r\n") << QByteArray("3\r\n4\r\n1\r\n") << QByteArray("3\r\n4\r\n");
    // Only the codes are carried over: the "no" line goes, and the bare \n endings become \r\n
    // with the first save.
    QTest::newRow("a third line that does not mark")
        << QByteArray("2\n5\nno\n") << QByteArray("2\r\n5\r\n1\r\n") << QByteArray("2\r\n5\r\n");
}

// The item turns marking on, then off again, each time at once and into "setini".
void HolidayMarkingTest::menuTurnsMarkingOverAndRemembersIt() {
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, marked);
    QFETCH(QByteArray, unmarked);
    OpenCalendar cal(settings);
    QVERIFY(cal.Start());
    // None of the rows has a third line "1", so each starts unmarked whatever the row before it
    // left in the global.
    QVERIFY(!g_markHolidays);

    // An empty optional differs from one holding false, so this also fails when no check mark
    // could be read.
    QCOMPARE(cal.ChooseFromMenu(), std::optional<bool>(false));
    QVERIFY(g_markHolidays);
    QCOMPARE(cal.env.ReadFile("setini"), marked);
    // filter() matches part of a name, so a leftover such as "setini.tmp" would appear in the list
    // as well.
    QCOMPARE(cal.env.Files().filter("setini"), QStringList{"setini"});

    QCOMPARE(cal.ChooseFromMenu(), std::optional<bool>(true));
    QVERIFY(!g_markHolidays);
    QCOMPARE(cal.env.ReadFile("setini"), unmarked);
    QVERIFY(cal.ui.Boxes().empty());
    QVERIFY(!cal.dlg.IsEnded());
}

void HolidayMarkingTest::markingReadAtStartUpShowsInTheMenu_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a third line 1 marks") << QByteArray("1\r\n1\r\n1\r\n") << true;
    QTest::newRow("two lines do not") << QByteArray("1\r\n1\r\n") << false;
}

void HolidayMarkingTest::markingReadAtStartUpShowsInTheMenu() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, marked);
    OpenCalendar cal(settings);
    QVERIFY(cal.Start());
    QCOMPARE(g_markHolidays, marked);
    // The tooltip shows that the flag read at start-up reached the grid, not just the global.
    QCOMPARE(cal.ToolTip(CellOfMay2026(4)), marked ? QStringLiteral("みどりの日") : QString());
    QCOMPARE(cal.ChooseFromMenu(), std::optional<bool>(marked));
    QCOMPARE(g_markHolidays, !marked);
}

// chooseItem turns over whatever the file said. In the third row marking starts on, the choice
// turns it off, and the save must not bring the third line back.
void HolidayMarkingTest::colourSaveKeepsTheMarking_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("chooseItem");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("marking from the file stays")
        << QByteArray("1\r\n1\r\n1\r\n") << false << QByteArray("4\r\n4\r\n1\r\n");
    QTest::newRow("marking chosen in the menu stays")
        << QByteArray("1\r\n1\r\n") << true << QByteArray("4\r\n4\r\n1\r\n");
    QTest::newRow("marking turned off in the menu stays off")
        << QByteArray("1\r\n1\r\n1\r\n") << true << QByteArray("4\r\n4\r\n");
    QTest::newRow("a two-line file stays two lines")
        << QByteArray("1\r\n1\r\n") << false << QByteArray("4\r\n4\r\n");
}

// The colour dialog writes its two codes and keeps the third line; the next start reads both.
void HolidayMarkingTest::colourSaveKeepsTheMarking() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, chooseItem);
    QFETCH(QByteArray, saved);
    OpenCalendar cal(settings);
    QVERIFY(cal.Start());
    if (chooseItem) {
        QVERIFY(cal.ChooseFromMenu().has_value());
    }
    // Taken after the menu choice and before the dialog, so it is the state the colour save has to
    // keep.
    const bool shown = g_markHolidays;

    cal.SaveColours();

    // The colours are clicked only inside the scripted dialog. Without this count, a dialog that
    // did not open would show up merely as a wrong file.
    QCOMPARE(cal.ui.DialogsRun(), 1);
    QVERIFY(cal.ui.Boxes().empty());
    QCOMPARE(cal.env.ReadFile("setini"), saved);
    QCOMPARE(g_markHolidays, shown);
    // Reads the settings again from the file just saved, so the two checks below cover what the
    // next start would see and not what is still in memory.
    LoadColorSettings();
    QCOMPARE(g_markHolidays, shown);
    QCOMPARE(PackColorRef(g_backgroundColor), RGB(239, 239, 239));
}

// Reading the file at start-up, showing other months and closing never write it.
void HolidayMarkingTest::twoLineFileIsLeftByteForByte() {
    // Bare \n and no ending on the last line: a save writes \r\n, so even one that kept both codes
    // would change these bytes.
    const QByteArray settings("3\n4");
    {
        OpenCalendar cal(settings);
        QVERIFY(cal.Start());
        cal.Show(2026, 9);
        cal.dlg.SendSysCommand(SC_CLOSE);
        QVERIFY(cal.dlg.IsEnded());
        QCOMPARE(cal.env.ReadFile("setini"), settings);
        QCOMPARE(cal.env.Files().filter("setini"), QStringList{"setini"});
    }
}

void HolidayMarkingTest::failedSaveTellsTheUserAndKeepsTheFile() {
    OpenCalendar cal(QByteArray{});
    QVERIFY(cal.Start());
    // A folder that is not empty now holds the file's name, so the save cannot put a file there.
    // It is made after the start, which therefore finds no settings.
    QVERIFY(QDir(cal.env.Path()).mkdir("setini"));
    cal.env.WriteFile("setini/inside", "kept");

    QVERIFY(ChooseMenuItem(cal.dlg, u8"祝日を表示する(&H)"));

    QCOMPARE(cal.ui.Boxes().size(), 1u);
    const ScriptedUi::Box& box = cal.ui.Boxes().front();
    QCOMPARE(box.text, mb(u8"設定を保存出来ません。"));
    QCOMPARE(box.caption, AfxGetApp()->AppTitle());
    QCOMPARE(box.type, MB_OK);
    // Hidden entries are listed too, so a temporary file left in the folder would be noticed.
    QCOMPARE(QDir(cal.env.Path() + "/setini")
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"inside"});
    QCOMPARE(cal.env.ReadFile("setini/inside"), QByteArray("kept"));
    // The window shows what the user chose, for this run.
    QVERIFY(g_markHolidays);
    QCOMPARE(cal.ToolTip(CellOfMay2026(4)), QStringLiteral("みどりの日"));
}

void HolidayMarkingTest::toolTipsNameTheHolidaysOfTheShownMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("tips");

    // Cells 0 … 36, "" for no tooltip.
    const auto tips = [](int firstCell, const QList<QPair<int, QString>>& named) {
        // Starts as 37 empty strings, so a cell that is not named below is expected to have no
        // tooltip.
        QStringList list(kGridCells);
        for (const auto& [day, name] : named) {
            // Turns a day into its cell: 3 May 2026 with first cell 5 goes to 5 + 3 - 1 = 7, a
            // Sunday. The 4th and 5th are holidays themselves, so the substitute for that Sunday
            // falls on the 6th, cell 10.
            list[firstCell + day - 1] = name;
        }
        return list;
    };
    QTest::newRow("May 2026, today's month")
        << 2026 << 5
        << tips(5, {{3, "憲法記念日"}, {4, "みどりの日"}, {5, "こどもの日"}, {6, "振替休日"}});
    // The 22nd is a holiday only because it lies between two others, the 21st and the 23rd.
    QTest::newRow("September 2026")
        << 2026 << 9 << tips(2, {{21, "敬老の日"}, {22, "国民の休日"}, {23, "秋分の日"}});
    QTest::newRow("March 2028, a predicted equinox")
        << 2028 << 3 << tips(3, {{20, "春分の日（予定）"}});
    QTest::newRow("June 2026 has none") << 2026 << 6 << tips(1, {});
    // The month starts in cell 5 and even 1 January is expected to have no name.
    QTest::newRow("January 2100 is past the rules") << 2100 << 1 << tips(5, {});
}

// Each month shown sets the tooltips afresh; turning marking off takes them all away.
void HolidayMarkingTest::toolTipsNameTheHolidaysOfTheShownMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QStringList, tips);
    OpenCalendar cal("1\r\n1\r\n1\r\n");
    QVERIFY(cal.Start());
    // May 2019 has holidays of its own. Showing it first means that a tooltip not cleared on the
    // change of month would turn up in the comparison.
    cal.Show(2019, 5);
    cal.Show(year, month);
    QStringList shown;
    for (int cell = 0; cell < kGridCells; ++cell) {
        shown << cal.ToolTip(cell);
    }
    QCOMPARE(shown, tips);
    // Only May 2026 has this name, in cell 10. For the other rows indexOf gives -1, so the call
    // also checks that a cell before the grid has no name.
    QCOMPARE(HolidayNameOfCell(year, month, tips.indexOf(QStringLiteral("振替休日"))),
             tips.contains(QStringLiteral("振替休日")) ? mb(u8"振替休日") : QByteArray());

    QVERIFY(ChooseMenuItem(cal.dlg, u8"祝日を表示する(&H)"));
    for (int cell = 0; cell < kGridCells; ++cell) {
        QCOMPARE(cal.ToolTip(cell), QString());
        QCOMPARE(HolidayNameOfCell(year, month, cell), QByteArray());
    }
}

// The choice shows at once: the grid is painted again, asking each day's colour afresh.
void HolidayMarkingTest::choosingTheItemRepaintsTheDayNumbers() {
    OpenCalendar cal("1\r\n1\r\n");
    QVERIFY(cal.Start());
    // Lets the paints of the window's opening pass before counting starts.
    QTest::qWait(50);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // Only counts: the false returned below lets the event go on to the grid, which still
            // paints itself.
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    cal.dlg.Grid().installEventFilter(&counter);
    QTest::qWait(50);
    // No paint in a quiet spell, so the ones counted later come from the menu choice.
    QCOMPARE(counter.paints, 0);

    QVERIFY(ChooseMenuItem(cal.dlg, u8"祝日を表示する(&H)"));

    QTRY_VERIFY(counter.paints > 0);
    // Back to zero, so that turning marking off has to cause a paint of its own.
    counter.paints = 0;
    QVERIFY(ChooseMenuItem(cal.dlg, u8"祝日を表示する(&H)"));
    QTRY_VERIFY(counter.paints > 0);
}

QTEST_MAIN(HolidayMarkingTest)
#include "tst_holidaymarking.moc"
