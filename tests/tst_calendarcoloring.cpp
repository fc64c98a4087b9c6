// SPDX-License-Identifier: MIT
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <optional>

#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/CalendarCells.h"
#include "support/MenuReading.h"
#include "support/ShownWindow.h"

namespace {

// Starts the calendar window with a chosen today and settings text, grabs it as an image and
// compares the painted pixels with the colours expected there. PaintProblem does the colour
// checks: it takes the image, a rectangle in window coordinates, the background and the text
// colour, and answers with an empty string or the first mismatch. OpenCalendar supplies the image
// and the rectangles. A test starts the window, changes months or texts if it needs to, and grabs
// after that, because the image is a snapshot. The expected background is read from a global that
// follows the settings, so it too is asked for after the start.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// Brings a platform colour into the form of image pixels. qRgb sets the alpha to 255, which is
// also what an RGB32 image reports for its pixels, so the two can be compared with ==.
QRgb ToRgb(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

QRgb ToRgb(RgbColor color) {
    return qRgb(color.r, color.g, color.b);
}

QString Name(QRgb color) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

// How the pixels of a label's rectangle were painted: text of one colour, smoothed at its edges,
// on the background. Every pixel must lie on the way from the background to the text colour,
// and the strongest must be most of the way there; with no text colour (or one equal to the
// background), every pixel is the background. Empty when it holds.
QString PaintProblem(const QImage& image, const QRect& rect, QRgb background,
                     std::optional<QRgb> text) {
    // Each row holds one channel's value in the background and in the text colour. The 0 for a
    // missing text colour is a filler: textShows is false then, and no verdict uses it.
    const int channels[3][2] = {{qRed(background), text ? qRed(*text) : 0},
                                {qGreen(background), text ? qGreen(*text) : 0},
                                {qBlue(background), text ? qBlue(*text) : 0}};
    // The squared distance between the two colours. For red on white the channels differ by 0,
    // -255 and -255, which gives 130050; for equal colours it stays 0.
    double span = 0;
    for (const auto& c : channels) {
        span += double(c[1] - c[0]) * (c[1] - c[0]);
    }
    // Both conditions are needed. Without a text colour, span still measures the distance to the
    // filler black; with equal colours it is 0 and could not be the divisor below.
    const bool textShows = text.has_value() && span > 0;
    // Per channel, out of 255: how far a pixel may lie off the straight blend before it counts as
    // a foreign colour.
    constexpr double kTolerance = 24;
    double strongest = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int values[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            if (!textShows) {
                // Compared exactly, with no tolerance, since nothing is blended where no text
                // shows.
                if (pixel != qRgb(qRed(background), qGreen(background), qBlue(background))) {
                    return QStringLiteral("pixel %1 at (%2, %3) on a background of %4 only")
                        .arg(Name(pixel))
                        .arg(x)
                        .arg(y)
                        .arg(Name(background));
                }
                continue;
            }
            // Projects the pixel onto the line from background to text, where 0 is pure background
            // and 1 is pure text. With red on white, (255, 128, 128) gives 2 * 127 * 255 / 130050,
            // just under 0.5.
            double along = 0;
            for (int i = 0; i < 3; ++i) {
                along += double(values[i] - channels[i][0]) * (channels[i][1] - channels[i][0]);
            }
            along /= span;
            for (int i = 0; i < 3; ++i) {
                // The colour that this share of the blend would have. A foreign colour differs
                // from it: blue in a red-on-white label projects to 0.5, whose blend is (255,
                // 127.5, 127.5), and blue's red channel is 255 away from that.
                const double expected = channels[i][0] + along * (channels[i][1] - channels[i][0]);
                if (std::abs(values[i] - expected) > kTolerance) {
                    return QStringLiteral("pixel %1 at (%2, %3) is neither %4 nor %5")
                        .arg(Name(pixel))
                        .arg(x)
                        .arg(y)
                        .arg(Name(background))
                        .arg(Name(*text));
                }
            }
            strongest = std::max(strongest, along);
        }
    }
    // Without this a label that painted no text would pass, because pure background pixels lie on
    // the line too. Half way is enough, as thin smoothed strokes need not reach the full text
    // colour.
    if (textShows && strongest < 0.5) {
        return QStringLiteral("no text in %1 found").arg(Name(*text));
    }
    return {};
}

// The calendar window started on a fixed today with the given "setini", shown on the offscreen
// screen.
struct OpenCalendar : ShownCalendar {
    explicit OpenCalendar(LocalDate today, const QByteArray& settings = {})
        : ShownCalendar(SettingsFile(settings), today) {}

    // Shows another month as the user does: new edit texts, then the confirm button.
    void Show(int year, int month) {
        // QCOMPARE leaves its function with a bare return when it fails, so this helper has to
        // stay void. The two comparisons make sure the month really changed before anything is
        // grabbed.
        dlg.SetDlgItemText(IDC_YEAR_EDIT, FormatInt("%4d", year));
        dlg.SetDlgItemText(IDC_MONTH_EDIT, FormatInt("%2d", month));
        Click(dlg, IDC_CONFIRM_BUTTON);
        QCOMPARE(dlg.ShownYear(), year);
        QCOMPARE(dlg.ShownMonth(), month);
    }
    // The rectangles of this struct are used directly as pixel positions in this image, which
    // holds at a device pixel ratio of 1.
    QImage Grab() const {
        return dlg.Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // geometry() is relative to the parent widget, so the result fits the grabbed image for
    // controls that sit directly in the window.
    QRect Rect(int id) { return dlg.GetDlgItem(id)->Widget()->geometry(); }
    // A cell's day number and text in the window.
    QRect DayRect(int cell) { return InWindow(dlg.Grid().DayNumberRect(cell)); }
    QRect TextRect(int cell) { return InWindow(dlg.Grid().TextRect(cell)); }
    // The grid gives its rectangles in its own coordinates. Only the corner needs mapping to the
    // window; the size is the same in both.
    QRect InWindow(const QRect& r) {
        return QRect(dlg.Grid().mapTo(dlg.Window(), r.topLeft()), r.size());
    }
    QRgb Background() const { return ToRgb(g_backgroundColor); }
};

using MonthList = QList<QPair<int, int>>;

}  // namespace

// QtTest runs a test once for each row of the slot with the same name and "_data". QFETCH finds a
// column by its name, so the names and types given to addColumn have to match the variables
// fetched in the test.
class CalendarColoringTest : public QObject {
    Q_OBJECT
  private slots:
    void dayNumbersGetTheirColourClass_data();
    void dayNumbersGetTheirColourClass();
    void headersAreRedAndBlue();
    void scheduleTextsUnderTheWeekendKeepTheTextColour();
    void staticsAndTheWindowGetTheBackground_data();
    void staticsAndTheWindowGetTheBackground();
    void editsAndButtonsKeepTheSystemColours();
    void markedHolidaysAreRed_data();
    void markedHolidaysAreRed();
    void unmarkedWindowPaintsAsBefore();
};

// The first settings line picks the background, the second today's colour. Cells are counted from
// 0 along the rows, Sunday first: 1 May 2006 is a Monday in cell 1, so the 2nd is in cell 2. A
// todayCell of -1 matches no cell.
void CalendarColoringTest::dayNumbersGetTheirColourClass_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<MonthList>("shown");
    QTest::addColumn<int>("todayCell");
    QTest::addColumn<QRgb>("todayColor");

    const QRgb pink = qRgb(255, 0, 255);
    QTest::newRow("today's month shows the 2nd in the today colour")
        << QDate(2006, 5, 2) << QByteArray() << MonthList{} << 2 << pink;
    // October 2006 and May 2007 have a day number in today's cell too.
    QTest::newRow("another month shows no today colour")
        << QDate(2006, 5, 2) << QByteArray() << MonthList{{2006, 10}} << -1 << pink;
    QTest::newRow("the same month of another year shows no today colour")
        << QDate(2006, 5, 2) << QByteArray() << MonthList{{2007, 5}} << -1 << pink;
    QTest::newRow("returning to today's month shows it again")
        << QDate(2006, 5, 2) << QByteArray() << MonthList{{2006, 10}, {2006, 5}} << 2 << pink;
    // April 2006 begins on a Saturday, in cell 6, so the 30th is in cell 6 + 29 = 35, the first of
    // the sixth row.
    QTest::newRow("today on a Sunday is in the today colour, black on yellow")
        << QDate(2006, 4, 30) << QByteArray("3\r\n4\r\n") << MonthList{} << 35 << qRgb(0, 0, 0);
    QTest::newRow("today on a Saturday is in the today colour, light blue on green")
        << QDate(2006, 5, 6) << QByteArray("2\r\n2\r\n") << MonthList{} << 6 << qRgb(0, 255, 255);
    QTest::newRow("today on the first Sunday cell in grey on pink")
        << QDate(2006, 1, 1) << QByteArray("5\r\n3\r\n") << MonthList{} << 0 << qRgb(160, 160, 160);
    // Equal colours give PaintProblem a span of 0, so the cell has to be plain background
    // throughout, yet it still counts as today's cell.
    QTest::newRow("white on white cannot be seen")
        << QDate(2006, 5, 2) << QByteArray("1\r\n5\r\n") << MonthList{} << 2 << qRgb(255, 255, 255);
    // April 2006 leaves cells 0 to 5 without a number.
    QTest::newRow("empty cells before the 1st of a Saturday month show the background")
        << QDate(2006, 7, 31) << QByteArray("5\r\n1\r\n") << MonthList{{2006, 4}} << -1 << pink;
}

// Every day number as painted: empty ones show the background only, today's number its
// colour, the Sunday column red, the Saturday column blue, the rest the usual text colour.
void CalendarColoringTest::dayNumbersGetTheirColourClass() {
    QFETCH(QDate, today);
    QFETCH(QByteArray, settings);
    QFETCH(MonthList, shown);
    QFETCH(int, todayCell);
    QFETCH(QRgb, todayColor);
    OpenCalendar cal(LocalDate{today.year(), today.month(), today.day()}, settings);
    QVERIFY(cal.Start());
    for (const auto& [year, month] : shown) {
        cal.Show(year, month);
    }

    const QImage image = cal.Grab();
    const QRgb plain = ToRgb(GetSysColorWindowText());
    int coloured = 0;
    for (int cell = 0; cell < kGridCells; ++cell) {
        std::optional<QRgb> text;
        if (!cal.dlg.Grid().DayText(cell).isEmpty()) {
            const int column = cell % 7;
            // The order decides: today is asked before the columns, so a today on a weekend is not
            // expected in red or blue.
            text = cell == todayCell ? todayColor
                   : column == 0     ? kRed
                   : column == 6     ? kBlue
                                     : plain;
            coloured += cell == todayCell ? 1 : 0;
        }
        const QString problem = PaintProblem(image, cal.DayRect(cell), cal.Background(), text);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("cell %1: ").arg(cell) + problem));
    }
    // Today's colour is expected only in a cell with a number. If todayCell named an empty cell,
    // the loop would pass without ever looking for that colour; the count catches this.
    QCOMPARE(coloured, todayCell < 0 ? 0 : 1);
}

void CalendarColoringTest::headersAreRedAndBlue() {
    OpenCalendar cal(LocalDate{2006, 5, 2}, "4\r\n1\r\n");
    QVERIFY(cal.Start());
    const QImage image = cal.Grab();
    // Inside the sunken border, which keeps the system's edge colours.
    const QRect sunday = cal.Rect(IDC_SUNDAY_HEADER).adjusted(2, 2, -2, -2);
    const QRect saturday = cal.Rect(IDC_SATURDAY_HEADER).adjusted(2, 2, -2, -2);
    QString problem = PaintProblem(image, sunday, cal.Background(), kRed);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = PaintProblem(image, saturday, cal.Background(), kBlue);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void CalendarColoringTest::scheduleTextsUnderTheWeekendKeepTheTextColour() {
    OpenCalendar cal(LocalDate{2006, 4, 30});
    QVERIFY(cal.Start());
    // In April 2006 cell 35 holds Sunday the 30th, which is also today, and cell 6 holds Saturday
    // the 1st. The schedule text must therefore take neither a weekend colour nor today's.
    const int sundayCell = 35;
    const int saturdayCell = 6;
    for (int cell : {sundayCell, saturdayCell}) {
        cal.dlg.Model().SetText(cell, mb(u8"会議"));
    }
    const QImage image = cal.Grab();
    for (int cell : {sundayCell, saturdayCell}) {
        const QString problem = PaintProblem(image, cal.TextRect(cell), cal.Background(),
                                             ToRgb(GetSysColorWindowText()));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

// The backgrounds are literal values here. The colour tests that ask Background() read the
// program's own global, so they would agree with a wrongly chosen colour; these rows would not.
void CalendarColoringTest::staticsAndTheWindowGetTheBackground_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QRgb>("background");
    QTest::newRow("no file gives white") << QByteArray() << qRgb(255, 255, 255);
    QTest::newRow("light yellow") << QByteArray("3\r\n1\r\n") << qRgb(255, 255, 190);
    QTest::newRow("light pink") << QByteArray("5\r\n1\r\n") << qRgb(224, 192, 224);
}

// The window between the controls, an empty schedule label and the leap-year line of a common
// year are all the chosen background; the brush handed to every static is that colour, and the
// text is drawn without a box of its own.
void CalendarColoringTest::staticsAndTheWindowGetTheBackground() {
    QFETCH(QByteArray, settings);
    QFETCH(QRgb, background);
    OpenCalendar cal(LocalDate{2006, 5, 2}, settings);
    QVERIFY(cal.Start());
    const QImage image = cal.Grab();

    // A strip two pixels wide at the window's left edge, level with the first row of day numbers,
    // where no control is expected to paint.
    const QRect leftMargin(0, cal.DayRect(0).top(), 2, cal.DayRect(0).height());
    for (const QRect& rect : {leftMargin, cal.TextRect(0), cal.Rect(IDC_LEAP_YEAR_LABEL)}) {
        const QString problem = PaintProblem(image, rect, background, std::nullopt);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    for (int id : {int(IDC_TODAY_BANNER), int(IDC_SUNDAY_HEADER), int(IDC_SETTINGS_LABEL)}) {
        // A new CDC for every control, so that the mode set for one cannot satisfy the check of
        // the next.
        CDC dc;
        HBRUSH brush = cal.dlg.SendCtlColor(&dc, cal.dlg.GetDlgItem(id), CTLCOLOR_STATIC);
        QVERIFY(brush != nullptr);
        QCOMPARE(ToRgb(brush->Color()), background);
        QCOMPARE(dc.GetBkMode(), TRANSPARENT);
    }
    // In May 2006 these are a cell without a day, today (the 2nd) and an ordinary Monday (the
    // 8th): the background must not depend on the class of the cell.
    for (int cell : {0, 2, 8}) {
        QCOMPARE(ToRgb(cal.dlg.Grid().CellColors(cell).background), background);
    }
    CDC dc;
    // For its own background the dialog is passed as the control.
    HBRUSH brush = cal.dlg.SendCtlColor(&dc, &cal.dlg, CTLCOLOR_DLG);
    QVERIFY(brush != nullptr);
    QCOMPARE(ToRgb(brush->Color()), background);
}

// Edits and push buttons are painted by the system alone, whatever the background: they look
// the same under two settings, and a colour request for them gets the system's answer.
void CalendarColoringTest::editsAndButtonsKeepTheSystemColours() {
    const int ids[] = {IDC_MONTH_EDIT, IDC_YEAR_EDIT, IDC_CONFIRM_BUTTON, IDC_SAVE_BUTTON,
                       IDC_SCREEN_COPY_BUTTON};
    std::vector<QImage> white;
    {
        // The block closes the first window before the second one starts with other settings; the
        // images outlive it. They are stored in the order of ids, so white[i] belongs to ids[i].
        OpenCalendar cal(LocalDate{2006, 5, 2}, "1\r\n1\r\n");
        QVERIFY(cal.Start());
        for (int id : ids) {
            white.push_back(cal.dlg.GetDlgItem(id)->Widget()->grab().toImage());
        }
    }
    OpenCalendar cal(LocalDate{2006, 5, 2}, "5\r\n4\r\n");
    QVERIFY(cal.Start());
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        QCOMPARE(cal.dlg.GetDlgItem(ids[i])->Widget()->grab().toImage(), white[i]);
        // The request has to name the kind of control, as the system does: edits and buttons ask
        // with different codes.
        const bool edit = ids[i] == IDC_MONTH_EDIT || ids[i] == IDC_YEAR_EDIT;
        CDC dc;
        HBRUSH brush = cal.dlg.SendCtlColor(&dc, cal.dlg.GetDlgItem(ids[i]),
                                            edit ? CTLCOLOR_EDIT : CTLCOLOR_BTN);
        QVERIFY(brush != nullptr);
        QCOMPARE(brush->Color(), GetSysColorDialog());
        QCOMPARE(dc.GetTextColor(), GetSysColorWindowText());
        // The statics get TRANSPARENT through the same call, so OPAQUE shows that these controls
        // did not get the statics' treatment.
        QCOMPARE(dc.GetBkMode(), OPAQUE);
    }
}

using DayList = QList<int>;

// The third settings line, 1, turns marking on. todayDay is a day of the month, unlike the cell
// index used above; 0 matches no day and stands for a month without today.
void CalendarColoringTest::markedHolidaysAreRed_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<MonthList>("shown");
    QTest::addColumn<DayList>("holidays");
    QTest::addColumn<int>("todayDay");
    QTest::addColumn<QRgb>("todayColor");

    const QRgb pink = qRgb(255, 0, 255);
    QTest::newRow("May 2026 with today an ordinary Tuesday")
        << QDate(2026, 5, 12) << QByteArray("1\r\n1\r\n1\r\n") << MonthList{} << DayList{3, 4, 5, 6}
        << 12 << pink;
    QTest::newRow("a holiday that is today is in the today colour")
        << QDate(2026, 5, 4) << QByteArray("3\r\n4\r\n1\r\n") << MonthList{} << DayList{3, 4, 5, 6}
        << 4 << qRgb(0, 0, 0);
    // 1 January 2022 is a Saturday, so the holiday and the Saturday column compete for the same
    // number.
    QTest::newRow("a Saturday holiday is red, not blue")
        << QDate(2026, 5, 12) << QByteArray("2\r\n2\r\n1\r\n") << MonthList{{2022, 1}}
        << DayList{1, 10} << 0 << pink;
    QTest::newRow("the ten days of 2019 on light pink")
        << QDate(2026, 5, 12) << QByteArray("5\r\n1\r\n1\r\n") << MonthList{{2019, 5}}
        << DayList{1, 2, 3, 4, 5, 6} << 0 << pink;
    QTest::newRow("a month before the law has none")
        << QDate(2026, 5, 12) << QByteArray("1\r\n1\r\n1\r\n") << MonthList{{1948, 5}} << DayList{}
        << 0 << pink;
}

// With marking on, every holiday's number is drawn in the Sunday red; today keeps its colour;
// every other day number keeps its class.
void CalendarColoringTest::markedHolidaysAreRed() {
    QFETCH(QDate, today);
    QFETCH(QByteArray, settings);
    QFETCH(MonthList, shown);
    QFETCH(DayList, holidays);
    QFETCH(int, todayDay);
    QFETCH(QRgb, todayColor);
    OpenCalendar cal(LocalDate{today.year(), today.month(), today.day()}, settings);
    QVERIFY(cal.Start());
    // Without this the 1948 row would pass even if the third line were ignored, as it expects no
    // holidays.
    QVERIFY(g_markHolidays);
    for (const auto& [year, month] : shown) {
        cal.Show(year, month);
    }

    const QImage image = cal.Grab();
    const QRgb plain = ToRgb(GetSysColorWindowText());
    const MonthLayout layout = LayOutMonth(cal.dlg.ShownYear(), cal.dlg.ShownMonth());
    for (int cell = 0; cell < kGridCells; ++cell) {
        // Cells before the 1st give 0 or less, and cells after the month's end give more than
        // layout.days. May 2026 begins on a Friday, so cell 5 gives 5 - 5 + 1 = 1 and cell 0 gives
        // -4.
        const int day = cell - layout.firstWeekday + 1;
        std::optional<QRgb> text;
        if (day >= 1 && day <= layout.days) {
            const int column = cell % 7;
            // Today comes before holidays, and holidays before the columns: a holiday that is
            // today keeps today's colour, and a Saturday holiday turns red.
            text = day == todayDay          ? todayColor
                   : holidays.contains(day) ? kRed
                   : column == 0            ? kRed
                   : column == 6            ? kBlue
                                            : plain;
        }
        const QString problem = PaintProblem(image, cal.DayRect(cell), cal.Background(), text);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("day %1: ").arg(day) + problem));
    }
}

// Marking off, from the file or turned off in the menu, paints the window pixel for pixel as a
// window that never knew of holidays: a Monday holiday keeps the plain text colour.
void CalendarColoringTest::unmarkedWindowPaintsAsBefore() {
    const LocalDate today{2026, 5, 12};
    OpenCalendar twoLines(today, "1\r\n1\r\n");
    QVERIFY(twoLines.Start());
    const QImage before = twoLines.Grab();
    // May 2026 begins on a Friday, so cell 8 is 8 - 5 + 1 = 4, the Monday holiday that the marked
    // rows above expect in red or in today's colour.
    const QString problem = PaintProblem(before, twoLines.DayRect(8), twoLines.Background(),
                                         ToRgb(GetSysColorWindowText()));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QVERIFY(ChooseMenuItem(twoLines.dlg, u8"祝日を表示する(&H)"));
    // Proves that the first choice repainted something. Without it the last comparison would also
    // hold for a menu item that does nothing.
    QVERIFY(twoLines.Grab() != before);
    QVERIFY(ChooseMenuItem(twoLines.dlg, u8"祝日を表示する(&H)"));
    QVERIFY(twoLines.Grab() == before);
}

// The Q_OBJECT class is defined in this source file, so moc's output for it is included below,
// after the class.
QTEST_MAIN(CalendarColoringTest)
#include "tst_calendarcoloring.moc"
