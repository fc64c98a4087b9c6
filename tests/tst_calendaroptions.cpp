// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <optional>

#include "app/CalendarDlg.h"
#include "calendars/CalendarOptions.h"
#include "core/ColorSettings.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "platform/DayNotePainting.h"
#include "platform/MonthGridControl.h"
#include "platform/WinApp.h"
#include "res/CalendarGridIds.h"
#include "res/CalendarResource.h"
#include "support/MenuReading.h"
#include "support/ShownWindow.h"

namespace {

// Runs the calendar window on 12 January 2027 and checks the menu options for the era and the 六曜:
// what they change in the banner, the readings and the painting, and what they write to "setini".
// Window tests build OpenCalendar from the file's bytes, call Start, choose menu items and then
// compare texts, globals, files or images. The choices live in globals that the window and the
// reading functions share, so a test can look at them directly. PaintedLine and InkOf test the
// painting of a single line without a window, by finding the pixels that are not white.
const QString kEraItem = QStringLiteral("和暦を表示する(&W)");
// The letter after the ampersand is the item's mnemonic, so it has to agree with the key passed to
// ChooseFromMenu: R here, W for the era item.
const QString kRokuyoItem = QStringLiteral("六曜を表示する(&R)");

// January 2027 starts on a Friday.
int CellOfJanuary2027(int day) {
    return CellOfDay(LayOutMonth(2027, 1), day);
}

// The calendar window as the program runs it, on 2027-01-12, with the given "setini" (none when
// null).
struct OpenCalendar : ShownCalendar {
    explicit OpenCalendar(const QByteArray& settings)
        : ShownCalendar(SettingsFile(settings), LocalDate{2027, 1, 12}, Role::MainWindow) {}

    // The tests take the result as the check mark the item carried before the key acted: false
    // when a choice turns the option on, true when it turns it off. They compare with a filled
    // optional, so an empty result fails too.
    std::optional<bool> ChooseFromMenu(Qt::Key mnemonic, const QString& itemText) {
        return ChooseFromWindowMenu(dlg, mnemonic, itemText);
    }
    QByteArray Banner() { return Text(IDC_TODAY_BANNER); }
    // What a screen reader hears of the banner.
    QString BannerHeard() {
        QAccessibleInterface* banner =
            QAccessible::queryAccessibleInterface(dlg.GetDlgItem(IDC_TODAY_BANNER)->Widget());
        // An empty string when the banner has no accessible interface, which then fails the
        // comparison instead of crashing the test.
        return banner != nullptr ? banner->text(QAccessible::Name) : QString();
    }
    QByteArray Reading(int cell) { return dlg.Grid().DayDescription(cell); }
};

const QByteArray kGregorianBanner = mb(u8"本日は  2027年 1月12  です。");
// 2027 is the ninth year of 令和, 2027 - 2018 = 9.
const QByteArray kEraBanner = mb(u8"本日は  令和 9年 1月12  です。");

}  // namespace

class CalendarOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void eraItemTurnsTheBannerOverAndRemembersIt_data();
    void eraItemTurnsTheBannerOverAndRemembersIt();
    void optionsReadAtStartUpShowInTheMenuAndWindow_data();
    void optionsReadAtStartUpShowInTheMenuAndWindow();
    void rokuyoItemPutsTheRokuyoInTheDaysReading();
    void shortSettingsFileIsLeftByteForByte_data();
    void shortSettingsFileIsLeftByteForByte();
    void failedSaveTellsTheUserAndKeepsTheChoice();
    void monthIsReadWithTheEraWhenShown_data();
    void monthIsReadWithTheEraWhenShown();
    void rokuyoIsPaintedAtTheLinesRightInItsColour();
    void rokuyoNeverLeavesTheDayNumbersLine();
    void rokuyoItemPaintsEachDaysRokuyoOnItsNumbersLine();
};

// The lines stand for background, today's colour, holidays and era, in that order. To store the
// era in line four, a missing line three is filled with 0; turning the era off drops the trailing
// lines that are 0 again. So "3, 4" becomes "3, 4, 0, 1" and then "3, 4", while a holiday line of
// 1 stays.
void CalendarOptionsTest::eraItemTurnsTheBannerOverAndRemembersIt_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("on");
    QTest::addColumn<QByteArray>("off");

    QTest::newRow("no file") << QByteArray() << QByteArray("1\r\n1\r\n0\r\n1\r\n")
                             << QByteArray("1\r\n1\r\n");
    QTest::newRow("a two-line file keeps its colours")
        << QByteArray("3\r\n4\r\n") << QByteArray("3\r\n4\r\n0\r\n1\r\n")
        << QByteArray("3\r\n4\r\n");
    QTest::newRow("holidays marked stay marked")
        << QByteArray("3\r\n4\r\n1\r\n") << QByteArray("3\r\n4\r\n1\r\n1\r\n")
        << QByteArray("3\r\n4\r\n1\r\n");
}

// The item shows the era in the banner, then the Gregorian year again, each time at once and
// into "setini"; the year edit keeps the Gregorian year throughout.
void CalendarOptionsTest::eraItemTurnsTheBannerOverAndRemembersIt() {
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, on);
    QFETCH(QByteArray, off);
    OpenCalendar cal(settings);
    QVERIFY(cal.Start());
    QCOMPARE(cal.Banner(), kGregorianBanner);

    QCOMPARE(cal.ChooseFromMenu(Qt::Key_W, kEraItem), std::optional<bool>(false));
    QVERIFY(g_showEra);
    QCOMPARE(cal.Banner(), kEraBanner);
    // The accessible name must follow the new text, not keep the one from start-up.
    QCOMPARE(cal.BannerHeard(), FromCp932(kEraBanner));
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), QByteArray("2027"));
    QCOMPARE(cal.env.ReadFile("setini"), on);
    // No second file with "setini" in its name may remain after the save.
    QCOMPARE(cal.env.Files().filter("setini"), QStringList{"setini"});

    QCOMPARE(cal.ChooseFromMenu(Qt::Key_W, kEraItem), std::optional<bool>(true));
    QVERIFY(!g_showEra);
    QCOMPARE(cal.Banner(), kGregorianBanner);
    QCOMPARE(cal.env.ReadFile("setini"), off);
    QVERIFY(cal.ui.Boxes().empty());
    QVERIFY(!cal.dlg.IsEnded());
}

void CalendarOptionsTest::optionsReadAtStartUpShowInTheMenuAndWindow_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("era");
    QTest::addColumn<bool>("rokuyo");
    QTest::newRow("two lines: both off") << QByteArray("1\r\n1\r\n") << false << false;
    QTest::newRow("a fourth line 1: the era")
        << QByteArray("1\r\n1\r\n0\r\n1\r\n") << true << false;
    QTest::newRow("a fifth line 1: the 六曜")
        << QByteArray("1\r\n1\r\n0\r\n0\r\n1\r\n") << false << true;
    QTest::newRow("both") << QByteArray("1\r\n1\r\n1\r\n1\r\n1\r\n") << true << true;
}

void CalendarOptionsTest::optionsReadAtStartUpShowInTheMenuAndWindow() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, era);
    QFETCH(bool, rokuyo);
    OpenCalendar cal(settings);
    QVERIFY(cal.Start());

    QCOMPARE(cal.Banner(), era ? kEraBanner : kGregorianBanner);
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), QByteArray("2027"));
    // endsWith is compared with the option itself, so the rows with the 六曜 off also check that the
    // name is absent.
    QCOMPARE(cal.Reading(CellOfJanuary2027(12)).endsWith(mb(u8"仏滅")), rokuyo);
    // Closing the menu again leaves both options as they were.
    QCOMPARE(cal.ChooseFromMenu(Qt::Key_Escape, kEraItem), std::optional<bool>(era));
    QCOMPARE(cal.ChooseFromMenu(Qt::Key_Escape, kRokuyoItem), std::optional<bool>(rokuyo));
    // Neither starting nor opening and closing the menu may have rewritten the file.
    QCOMPARE(cal.env.ReadFile("setini"), settings);
}

void CalendarOptionsTest::rokuyoItemPutsTheRokuyoInTheDaysReading() {
    OpenCalendar cal(QByteArray("1\r\n1\r\n"));
    QVERIFY(cal.Start());
    const int twelfth = CellOfJanuary2027(12);
    QCOMPARE(cal.Reading(twelfth), mb(u8"1月12日 火曜日"));

    QCOMPARE(cal.ChooseFromMenu(Qt::Key_R, kRokuyoItem), std::optional<bool>(false));

    QVERIFY(g_showRokuyo);
    QCOMPARE(cal.Reading(twelfth), mb(u8"1月12日 火曜日 仏滅"));
    // 元日 goes unnamed while holidays are not marked.
    QCOMPARE(cal.Reading(CellOfJanuary2027(1)), mb(u8"1月1日 金曜日 仏滅"));
    // The 六曜 is line five, so the unset holiday and era lines before it are written as 0 to keep
    // it in its place.
    QCOMPARE(cal.env.ReadFile("setini"), QByteArray("1\r\n1\r\n0\r\n0\r\n1\r\n"));
    // A cell without a day has no reading.
    QVERIFY(cal.Reading(0).isEmpty());
}

void CalendarOptionsTest::shortSettingsFileIsLeftByteForByte_data() {
    QTest::addColumn<QByteArray>("settings");
    // Saves end their lines with CR LF, so writing even the same two values back would change
    // these bytes.
    QTest::newRow("two lines without line ends") << QByteArray("3\n4");
    QTest::newRow("three lines") << QByteArray("3\r\n4\r\n1\r\n");
}

// Reading the file at start-up, showing other months and closing never write it.
void CalendarOptionsTest::shortSettingsFileIsLeftByteForByte() {
    QFETCH(QByteArray, settings);
    OpenCalendar cal(settings);
    QVERIFY(cal.Start());
    // Goes through the confirm button's command as well, so that showing another month is covered
    // before the window closes.
    cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, FormatInt("%2d", 9));
    cal.dlg.SendCommand(IDC_CONFIRM_BUTTON);
    cal.dlg.SendSysCommand(SC_CLOSE);
    QVERIFY(cal.dlg.IsEnded());
    QCOMPARE(cal.env.ReadFile("setini"), settings);
    QCOMPARE(cal.env.Files().filter("setini"), QStringList{"setini"});
}

void CalendarOptionsTest::failedSaveTellsTheUserAndKeepsTheChoice() {
    OpenCalendar cal(QByteArray{});
    QVERIFY(cal.Start());
    // A directory now has the name the save needs, and the file inside keeps it from being simply
    // replaced. It is made after Start, so the window itself opened as if there were no settings.
    QVERIFY(QDir(cal.env.Path()).mkdir("setini"));
    cal.env.WriteFile("setini/inside", "kept");

    QVERIFY(ChooseMenuItem(cal.dlg, kEraItem));

    // Exactly one message: a failed save must be reported, but not twice.
    QCOMPARE(cal.ui.Boxes().size(), 1u);
    const ScriptedUi::Box& box = cal.ui.Boxes().front();
    QCOMPARE(box.text, mb(u8"設定を保存出来ません。"));
    QCOMPARE(box.caption, AfxGetApp()->AppTitle());
    QCOMPARE(box.type, MB_OK);
    QCOMPARE(cal.env.ReadFile("setini/inside"), QByteArray("kept"));
    // The window shows what the user chose, for this run.
    QVERIFY(g_showEra);
    QCOMPARE(cal.Banner(), kEraBanner);
}

void CalendarOptionsTest::monthIsReadWithTheEraWhenShown_data() {
    // The year of 令和 is the Gregorian year less 2018. 2026 gives 8; 2019 gives 1, which is written
    // 元年. For 1872 the Gregorian year is expected although the option is on.
    QTest::addColumn<bool>("era");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("reading");
    QTest::newRow("era off") << false << 2026 << 6 << mb(u8"2026年6月");
    QTest::newRow("era on") << true << 2026 << 6 << mb(u8"令和8年6月");
    QTest::newRow("era on, the first month of 令和") << true << 2019 << 5 << mb(u8"令和元年5月");
    QTest::newRow("era on, before 1873") << true << 1872 << 12 << mb(u8"1872年12月");
}

void CalendarOptionsTest::monthIsReadWithTheEraWhenShown() {
    QFETCH(bool, era);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, reading);
    // ShownMonthReading takes the option from this global rather than from an argument, so the
    // test needs no window.
    g_showEra = era;

    QCOMPARE(ShownMonthReading(year, month), reading);
    g_showEra = false;
}

namespace {

// Lies inside the 160 by 60 image with white on all sides, so ink that strays out of the line is
// still in the image and can be found.
constexpr QRect kLine(10, 10, 120, 24);

QImage PaintedLine(const QString& rokuyo, const QRect& line) {
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("IPAGothic"));
    // Set in pixels, so the size of the ink does not depend on the screen's resolution. The
    // painter carries this font into PaintDayNote as the day number's font.
    font.setPixelSize(18);
    painter.setFont(font);
    PaintDayNote(painter, line, QColor(255, 0, 0), rokuyo);
    return image;
}

// The columns and rows that hold ink, and the ink's colours.
struct Ink {
    QRect bounds;
    QSet<QRgb> colours;
};

Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off on both sides, so only the colour decides whether a
            // pixel is ink.
            const QRgb pixel = image.pixel(x, y) & RGB_MASK;
            if (pixel != (qRgb(255, 255, 255) & RGB_MASK)) {
                // Uniting with a null QRect gives the other rectangle, so bounds starts at the
                // first ink pixel and stays empty for a blank image.
                ink.bounds |= QRect(x, y, 1, 1);
                ink.colours.insert(pixel);
            }
        }
    }
    return ink;
}

}  // namespace

void CalendarOptionsTest::rokuyoIsPaintedAtTheLinesRightInItsColour() {
    const Ink ink = InkOf(PaintedLine(QStringLiteral("仏滅"), kLine));

    QVERIFY(!ink.bounds.isEmpty());
    QVERIFY2(kLine.contains(ink.bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(ink.bounds.x())
                                                        .arg(ink.bounds.y())
                                                        .arg(ink.bounds.width())
                                                        .arg(ink.bounds.height())));
    // At the right: the left half of the line, where the day number goes, stays white.
    QVERIFY(ink.bounds.left() > kLine.center().x());
    // The line's last column is 10 + 120 - 1 = 129, so the ink has to reach at least column 126.
    QVERIFY(kLine.right() - ink.bounds.right() <= 3);
    // Smaller than the day number's 18 pixels.
    QVERIFY(ink.bounds.height() < 18);
    // In the colour given; the edges are that colour blended into white.
    for (const QRgb colour : ink.colours) {
        QCOMPARE(qRed(colour), 255);
        QCOMPARE(qGreen(colour), qBlue(colour));
    }
}

// A line shorter than the type, or narrower than the name, still keeps the ink inside it, so it
// never reaches the schedule text below the day number.
void CalendarOptionsTest::rokuyoNeverLeavesTheDayNumbersLine() {
    for (const QRect& line : {QRect(10, 10, 120, 6), QRect(10, 10, 12, 24)}) {
        const Ink ink = InkOf(PaintedLine(QStringLiteral("先勝"), line));
        // No ink at all is accepted too: a line this small may show nothing, but nothing may stick
        // out of it.
        QVERIFY(ink.bounds.isEmpty() || line.contains(ink.bounds));
    }
    QVERIFY(InkOf(PaintedLine(QString(), kLine)).bounds.isEmpty());
}

// In the window: with the option on, every day cell shows ink in its day number's line and
// nowhere else, texts included; turned off again, the grid is as it was, pixel for pixel.
void CalendarOptionsTest::rokuyoItemPaintsEachDaysRokuyoOnItsNumbersLine() {
    OpenCalendar cal(QByteArray("1\r\n1\r\n"));
    QVERIFY(cal.Start());
    MonthGridControl& grid = cal.dlg.Grid();
    for (const int day : {1, 12, 31}) {
        // A text long enough to fill the space below the number, in the month's first, middle and
        // last days, so that a 六曜 painted over the schedule would change pixels there.
        cal.dlg.Model().SetText(CellOfJanuary2027(day),
                                mb(u8"会議 11:00 歯医者 買い物 会議 11:00"));
    }
    // The grid itself is grabbed, not the window, so DayNumberRect can be compared with pixel
    // positions without mapping.
    const QImage before = grid.grab().toImage();

    QCOMPARE(cal.ChooseFromMenu(Qt::Key_R, kRokuyoItem), std::optional<bool>(false));
    const QImage shown = grid.grab().toImage();
    QCOMPARE(shown.size(), before.size());
    QSet<int> cellsChanged;
    const MonthLayout layout = LayOutMonth(2027, 1);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == before.pixel(x, y)) {
                continue;
            }
            int cell = 0;
            // Finds the cell whose number line holds the changed pixel; cell ends at kGridCells
            // when none does. The order of the two conditions keeps DayNumberRect from being asked
            // about a cell past the end.
            while (cell < kGridCells && !grid.DayNumberRect(cell).contains(x, y)) {
                ++cell;
            }
            // DayOfCell gives 0 for a cell without a day, so a change in an empty cell's number
            // line fails as well.
            QVERIFY2(
                cell < kGridCells && DayOfCell(layout, cell) != 0,
                qPrintable(QStringLiteral("changed outside a day number at %1,%2").arg(x).arg(y)));
            cellsChanged.insert(cell);
        }
    }
    // January has 31 days, and every one of them must have gained ink. The loop above alone would
    // pass if some days had none.
    QCOMPARE(cellsChanged.size(), 31);

    QCOMPARE(cal.ChooseFromMenu(Qt::Key_R, kRokuyoItem), std::optional<bool>(true));
    // The whole grid is compared, so leftover ink in any cell would fail.
    QCOMPARE(grid.grab().toImage(), before);
}

QTEST_MAIN(CalendarOptionsTest)
#include "tst_calendaroptions.moc"
