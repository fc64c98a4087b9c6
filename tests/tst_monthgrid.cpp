// SPDX-License-Identifier: MIT
#include <QDate>
#include <QTest>

#include <climits>
#include <vector>

#include "core/MonthGrid.h"

// The single functions are tested first and LayOutMonth() is held against them, so a layout cannot
// disagree with them unnoticed. CellOfDay() and DayOfCell() are then tested as inverses of each
// other, and with layouts built by hand that LayOutMonth() would not return. The last slots cover
// the texts.
class TestMonthGrid : public QObject {
    Q_OBJECT

  private slots:
    void leapYear_data();
    void leapYear();
    void daysInMonth_data();
    void daysInMonth();
    void firstWeekdayOfYear_data();
    void firstWeekdayOfYear();
    void firstWeekdayOfMonthMatchesTheGregorianCalendar();
    void monthPlacement_data();
    void monthPlacement();
    void gridStaysInsideItsCells_data();
    void gridStaysInsideItsCells();
    void cellOfDayRefusesDaysOutsideTheLayout_data();
    void cellOfDayRefusesDaysOutsideTheLayout();
    void dayOfCellIsZeroOutsideTheMonth_data();
    void dayOfCellIsZeroOutsideTheMonth();
    void formatInt_data();
    void formatInt();
    void todayBanner_data();
    void todayBanner();
    void leapYearMessage();
};

// The rows cover the three steps of the Gregorian rule, by 4, by 100 and by 400, and repeat them
// for years below 1, where a remainder can be negative.
void TestMonthGrid::leapYear_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    QTest::newRow("2000 divisible by 400 is leap") << 2000 << true;
    QTest::newRow("2004 divisible by 4 is leap") << 2004 << true;
    QTest::newRow("1900 divisible by 100 is not") << 1900 << false;
    QTest::newRow("2100 divisible by 100 is not") << 2100 << false;
    QTest::newRow("2006 not divisible by 4 is not") << 2006 << false;
    QTest::newRow("0 divisible by 400 is leap") << 0 << true;
    // In C++ a remainder takes the sign of the dividend, but -4 % 4 is still 0, so a test against
    // 0 works for negative years.
    QTest::newRow("-4 answers as 4") << -4 << true;
    QTest::newRow("-100 answers as 100") << -100 << false;
    QTest::newRow("-400 answers as 400") << -400 << true;
    // INT_MIN % 4 is 0 and INT_MIN % 100 is -48. The year has no positive counterpart in int, so
    // negating it first would overflow.
    QTest::newRow("INT_MIN divisible by 4 not by 100 is leap") << INT_MIN << true;
    QTest::newRow("INT_MAX odd is not") << INT_MAX << false;
}

void TestMonthGrid::leapYear() {
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(IsLeapYear(year), leap);
    QCOMPARE(LayOutMonth(year, 2).leapYear, leap);
    // February must follow the same rule: a change to IsLeapYear() that the day count does not
    // share fails here.
    QCOMPARE(DaysInMonth(year, 2), leap ? 29 : 28);
}

void TestMonthGrid::daysInMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("January has 31") << 2006 << 1 << 31;
    QTest::newRow("April has 30") << 2006 << 4 << 30;
    // July and August both have 31 days, which breaks the alternation of long and short months.
    QTest::newRow("July has 31") << 2006 << 7 << 31;
    QTest::newRow("August has 31") << 2006 << 8 << 31;
    QTest::newRow("September has 30") << 2006 << 9 << 30;
    QTest::newRow("December has 31") << 2006 << 12 << 31;
    // Months outside 1 to 12 give 0 days; they are not wrapped into a neighbouring year, and the
    // extreme values must not be used as an index.
    QTest::newRow("month 0 has no days") << 2006 << 0 << 0;
    QTest::newRow("month 13 has no days") << 2006 << 13 << 0;
    QTest::newRow("month -1 has no days") << 2006 << -1 << 0;
    QTest::newRow("month INT_MIN has no days") << 2006 << INT_MIN << 0;
    QTest::newRow("month INT_MAX has no days") << 2006 << INT_MAX << 0;
}

void TestMonthGrid::daysInMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(DaysInMonth(year, month), days);
    // The layout must report the same count, 0 included, as callers loop up to it.
    QCOMPARE(LayOutMonth(year, month).days, days);
}

// Weekdays count from 0 for Sunday to 6 for Saturday, which is also the column of the grid.
void TestMonthGrid::firstWeekdayOfYear_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("weekday");
    QTest::newRow("1 January 2006 is a Sunday") << 2006 << 0;
    QTest::newRow("1 January 2000 is a Saturday") << 2000 << 6;
    QTest::newRow("year 1 starts on a Monday") << 1 << 1;
    QTest::newRow("year 0 starts on a Sunday") << 0 << 0;
    // The year plus its leap days no longer fits an int here, so the sum needs a wider type or a
    // reduction by 7 on the way.
    QTest::newRow("INT_MAX - 1 without overflow") << INT_MAX - 1 << 1;
    QTest::newRow("INT_MAX without overflow") << INT_MAX << 2;
    // A negative remainder needs 7 added to become a weekday: -1 gives 6, and -4 in the next row
    // gives 3. Without that step the first cell would lie before the grid.
    QTest::newRow("-1 has its remainder -1 taken to Saturday") << -1 << 6;
    QTest::newRow("INT_MIN has its remainder -4 taken to Wednesday") << INT_MIN << 3;
}

void TestMonthGrid::firstWeekdayOfYear() {
    QFETCH(int, year);
    QFETCH(int, weekday);
    QCOMPARE(FirstWeekdayOfYear(year), weekday);
    QCOMPARE(FirstWeekdayOfMonth(year, 1), weekday);
    // Month 0 starts on the weekday of January, so its layout has a valid first column although it
    // has no days.
    QCOMPARE(FirstWeekdayOfMonth(year, 0), weekday);
}

void TestMonthGrid::firstWeekdayOfMonthMatchesTheGregorianCalendar() {
    // The range holds two full 400-year cycles, with leap century years such as 2000 and common
    // ones such as 1900.
    for (int year = 1600; year <= 2400; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // QDate counts Monday as 1 to Sunday as 7; the remainder by 7 turns Sunday into 0 and
            // leaves the others.
            const int expected = QDate(year, month, 1).dayOfWeek() % 7;
            // A plain QCOMPARE would print two weekdays without saying which of the 9612 months
            // failed.
            if (FirstWeekdayOfMonth(year, month) != expected) {
                QFAIL(qPrintable(QStringLiteral("%1-%2: %3 instead of %4")
                                     .arg(year)
                                     .arg(month)
                                     .arg(FirstWeekdayOfMonth(year, month))
                                     .arg(expected)));
            }
            QCOMPARE(DaysInMonth(year, month), QDate(year, month, 1).daysInMonth());
        }
    }
}

// The cell of a day is firstWeekday + day - 1. For July 2006 that is 6 + 31 - 1 = 36, the last of
// the 37 cells.
void TestMonthGrid::monthPlacement_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastCell");
    QTest::newRow("May 2006 from a Monday: 1 in cell 1, 31 in cell 31") << 2006 << 5 << 1 << 31;
    QTest::newRow("July 2006: 31 days from a Saturday reach the last cell") << 2006 << 7 << 6 << 36;
    QTest::newRow("February 2009 from a Sunday fills cells 0-27 exactly") << 2009 << 2 << 0 << 27;
    QTest::newRow("February 2000 from a Tuesday has 29 days") << 2000 << 2 << 2 << 30;
}

void TestMonthGrid::monthPlacement() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, lastCell);
    const MonthLayout layout = LayOutMonth(year, month);
    // Day 1 lies in the first row, so its cell number equals its weekday.
    QCOMPARE(layout.firstWeekday, firstCell);
    QCOMPARE(CellOfDay(layout, 1), firstCell);
    QCOMPARE(CellOfDay(layout, layout.days), lastCell);
    // The way back from cell to day must return the same two ends of the month.
    QCOMPARE(DayOfCell(layout, firstCell), 1);
    QCOMPARE(DayOfCell(layout, lastCell), layout.days);
}

void TestMonthGrid::gridStaysInsideItsCells_data() {
    QTest::addColumn<int>("year");
    QTest::newRow("year INT_MIN") << INT_MIN;
    QTest::newRow("year -1") << -1;
    QTest::newRow("year 0") << 0;
    QTest::newRow("year 1") << 1;
    QTest::newRow("year 1900") << 1900;
    QTest::newRow("year 2000") << 2000;
    QTest::newRow("year 2006") << 2006;
    QTest::newRow("year 4000") << 4000;
    QTest::newRow("year INT_MAX - 1") << INT_MAX - 1;
    QTest::newRow("year INT_MAX") << INT_MAX;
}

void TestMonthGrid::gridStaysInsideItsCells() {
    QFETCH(int, year);
    // Months that are none come first, and the loop adds 0 to 12. An unusual month must still give
    // a layout that can be drawn.
    std::vector<int> months{INT_MIN, -1, 13, INT_MAX};
    for (int month = 0; month <= 12; ++month) {
        months.push_back(month);
    }
    for (const int month : months) {
        const MonthLayout layout = LayOutMonth(year, month);
        // The month goes into the failure message, because the row name tells just the year.
        const QByteArray where = QByteArray::number(month);
        QVERIFY2(layout.firstWeekday >= 0 && layout.firstWeekday <= 6, where);
        QVERIFY2(layout.days >= 0 && layout.days <= 31, where);
        // The worst case is 31 days from a Saturday, 6 + 31 - 1 = 36. This bound is why 37 cells
        // are enough.
        QVERIFY2(layout.firstWeekday + layout.days - 1 <= kGridCells - 1, where);
        // Both directions are tested: a real month has at least 28 days, and any other month in
        // the list has fewer.
        QVERIFY2((month >= 1 && month <= 12) == (layout.days >= 28), where);
        for (int day = 1; day <= layout.days; ++day) {
            QCOMPARE(CellOfDay(layout, day), layout.firstWeekday + day - 1);
        }
        for (int cell = 0; cell < kGridCells; ++cell) {
            const int day = DayOfCell(layout, cell);
            // Day 0 is allowed just for cells before day 1 or after the last day; for the other
            // cells the day must lead back to the same cell. With 0 days the first branch holds
            // for the whole grid.
            QVERIFY2(day == 0
                         ? cell < layout.firstWeekday || cell >= layout.firstWeekday + layout.days
                         : CellOfDay(layout, day) == cell,
                     where + " cell " + QByteArray::number(cell));
        }
    }
}

void TestMonthGrid::cellOfDayRefusesDaysOutsideTheLayout_data() {
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("day");
    QTest::newRow("day 0 is before the month") << 6 << 31 << 0;
    QTest::newRow("day 32 is after a 31-day month") << 6 << 31 << 32;
    // Day 29 would land in cell 28, which exists, so the number of days has to refuse it and not
    // the size of the grid.
    QTest::newRow("day 29 is after February 2009") << 0 << 28 << 29;
    QTest::newRow("month 0 has no day 1") << 0 << 0 << 1;
    QTest::newRow("day INT_MIN is before the month") << 3 << 31 << INT_MIN;
    // The day is within the given count, but 6 + INT_MAX overflows, so the bound must be tested
    // without forming that sum in int.
    QTest::newRow("day INT_MAX of a hand-made huge month") << 6 << INT_MAX << INT_MAX;
    QTest::newRow("day 38 of a hand-made huge month") << 0 << 100 << 38;
    // 6 + 32 - 1 = 37 is one past the last cell, although the layout claims 40 days.
    QTest::newRow("day 32 from a Saturday would pass the last cell") << 6 << 40 << 32;
    // Day 1 would come out as cell 7, inside the grid, so the weekday needs a check of its own.
    // The same goes for the next row, where -1 + 5 - 1 gives cell 3.
    QTest::newRow("hand-made weekday 7 is no weekday") << 7 << 31 << 1;
    QTest::newRow("hand-made weekday -1 is no weekday") << -1 << 31 << 5;
}

void TestMonthGrid::cellOfDayRefusesDaysOutsideTheLayout() {
    QFETCH(int, firstWeekday);
    QFETCH(int, days);
    QFETCH(int, day);
    // The refusal value is -1 because 0 is a real cell. Callers must test for it before using the
    // result as an index.
    QCOMPARE(CellOfDay(MonthLayout{firstWeekday, days, false}, day), -1);
}

void TestMonthGrid::dayOfCellIsZeroOutsideTheMonth_data() {
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("cell");
    // The day of a cell is cell - firstWeekday + 1. Here that gives 0, and for cell 32 below it
    // gives 32, one more than the month has.
    QTest::newRow("cell 0 before May 2006 from a Monday") << 1 << 31 << 0;
    QTest::newRow("cell 32 after May 2006") << 1 << 31 << 32;
    QTest::newRow("cell 28 after February 2009") << 0 << 28 << 28;
    QTest::newRow("month 0 shows no day in cell 0") << 0 << 0 << 0;
    QTest::newRow("cell -1 is outside the grid") << 0 << 31 << -1;
    // The layout would allow day 38, so the cell has to be checked against the grid as well as
    // against the days.
    QTest::newRow("cell 37 of a hand-made huge month is outside the grid") << 0 << 100 << 37;
    QTest::newRow("cell INT_MIN is outside the grid") << 6 << 31 << INT_MIN;
    QTest::newRow("cell INT_MAX is outside the grid") << 0 << INT_MAX << INT_MAX;
    // Without a check of the weekday this would pass as day 10 - 7 + 1 = 4.
    QTest::newRow("hand-made weekday 7 is no weekday") << 7 << 31 << 10;
    // Subtracting INT_MIN from 0 overflows, so the weekday must be checked before the subtraction.
    QTest::newRow("hand-made weekday INT_MIN is no weekday") << INT_MIN << 31 << 0;
}

void TestMonthGrid::dayOfCellIsZeroOutsideTheMonth() {
    QFETCH(int, firstWeekday);
    QFETCH(int, days);
    QFETCH(int, cell);
    // 0 can mean "no day" because days count from 1, unlike CellOfDay(), where 0 is taken.
    QCOMPARE(DayOfCell(MonthLayout{firstWeekday, days, false}, cell), 0);
}

void TestMonthGrid::formatInt_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("day number with no leading blank") << QByteArray("%d") << 1 << QByteArray("1");
    QTest::newRow("month 5 in two places") << QByteArray("%2d") << 5 << QByteArray(" 5");
    QTest::newRow("month 12 fills two places") << QByteArray("%2d") << 12 << QByteArray("12");
    QTest::newRow("year 2006 in four places") << QByteArray("%4d") << 2006 << QByteArray("2006");
    QTest::newRow("year 0 in four places") << QByteArray("%4d") << 0 << QByteArray("   0");
    // A width is a minimum, as in printf: a longer number is written whole and never cut.
    QTest::newRow("INT_MIN overflows its places")
        << QByteArray("%4d") << INT_MIN << QByteArray("-2147483648");
    QTest::newRow("text around the number is kept")
        << QByteArray("FNo%d") << 2006 << QByteArray("FNo2006");
    // An int takes at most 11 characters, but the width asks for 38 blanks and 2 digits. The
    // result must be sized by the format, not by the number.
    QTest::newRow("a width longer than any int")
        << QByteArray("%40d") << 42 << QByteArray(38, ' ') + "42";
}

void TestMonthGrid::formatInt() {
    QFETCH(QByteArray, format);
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    QCOMPARE(FormatInt(format.constData(), value), text);
}

// The bars in the last column stand where the texts between the numbers go; the test replaces
// them, so the rows stay readable.
void TestMonthGrid::todayBanner_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("numbers");
    QTest::newRow("2 May 2006: month and day each a blank and a digit")
        << 2006 << 5 << 2 << QByteArray("2006| 5| 2");
    QTest::newRow("two-digit month and day fill their places")
        << 2006 << 12 << 31 << QByteArray("2006|12|31");
    QTest::newRow("year 7 right-aligned in four places") << 7 << 1 << 1 << QByteArray("   7| 1| 1");
    QTest::newRow("five-digit year overflows its places")
        << 12345 << 6 << 15 << QByteArray("12345| 6|15");
    // The sign counts towards the width: -1 gets two blanks in four places, -5 fills its two
    // places, and INT_MIN overflows them.
    QTest::newRow("negative numbers as printf writes them")
        << -1 << -5 << INT_MIN << QByteArray("  -1|-5|-2147483648");
}

void TestMonthGrid::todayBanner() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, numbers);
    // 本日は, 年, 月 and です。 in code page 932, written out so the encoder is not its own judge.
    const QList<QByteArray> parts = numbers.split('|');
    // Two blanks separate the numbers from the text on either side; they are part of the expected
    // bytes.
    const QByteArray expected = QByteArray("\x96\x7b\x93\xfa\x82\xcd  ") + parts[0] +
                                QByteArray("\x94\x4e") + parts[1] + QByteArray("\x8c\x8e") +
                                parts[2] + QByteArray("  \x82\xc5\x82\xb7\x81\x42");
    QCOMPARE(TodayBannerText(year, month, day), expected);
}

void TestMonthGrid::leapYearMessage() {
    // The two literals form one string before fromHex() sees it. Hex keeps the expected bytes
    // independent of the encoding of this source file.
    QCOMPARE(LeapYearMessage(), QByteArray::fromHex("82a882df82c582c682a482b282b482a282dc82b78149"
                                                    "8da1944e82cd82a482e982a4944e82c582b78142"));
}

// No application object is created, so tests added here must not need an event loop or a window.
QTEST_APPLESS_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
