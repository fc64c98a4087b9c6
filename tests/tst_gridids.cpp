// SPDX-License-Identifier: MIT
#include <QTest>

#include <climits>
#include <set>

#include "core/MonthGrid.h"
#include "res/CalendarGridIds.h"

// The calendar window's labels of each grid cell.
class TestGridIds : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs a slot once for each row of the slot that has the same name with _data added,
    // so the two names of such a pair must change together.
    void dayLabelsOfAMonth_data();
    void dayLabelsOfAMonth();
    void cellTable_data();
    void cellTable();
    void dayLabelRoundTrip();
    void idsOutsideTheGrid_data();
    void idsOutsideTheGrid();
    void headersOfTheWeekendOnly();
};

// The expected labels follow from the weekday of the 1st. May 2006 begins on a Monday, so day 1 is
// cell 1 with label 1001, and day 31 is cell 31 with label 1032. From cell 3 on, the label is 1001
// plus the cell.
void TestGridIds::dayLabelsOfAMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<int>("lastLabel");
    QTest::newRow("May 2006 from a Monday: 1 in 1001, 31 in 1032") << 2006 << 5 << 1001 << 1032;
    QTest::newRow("July 2006: 31 days from a Saturday reach the last label")
        << 2006 << 7 << 1007 << 1037;
    // Day 1 falls in cell 0, whose label is 1003, so a plain offset from the cell would fail here.
    QTest::newRow("February 2009 from a Sunday starts in 1003") << 2009 << 2 << 1003 << 1028;
    QTest::newRow("February 2000 from a Tuesday has 29 days") << 2000 << 2 << 1002 << 1031;
}

void TestGridIds::dayLabelsOfAMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstLabel);
    QFETCH(int, lastLabel);
    const MonthLayout layout = LayOutMonth(year, month);
    QCOMPARE(DayLabelId(CellOfDay(layout, 1)), firstLabel);
    QCOMPARE(DayLabelId(CellOfDay(layout, layout.days)), lastLabel);
}

// Rows hold seven cells, Sunday first. Schedule labels run evenly as 1052 plus the cell, while the
// day labels of cells 0 to 2 are 1003, 1001 and 1002.
void TestGridIds::cellTable_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("dayLabels");
    QTest::addColumn<QList<int>>("scheduleLabels");
    QTest::newRow("row 0: Sunday to Tuesday out of turn")
        << 0 << QList<int>{1003, 1001, 1002, 1004, 1005, 1006, 1007}
        << QList<int>{1052, 1053, 1054, 1055, 1056, 1057, 1058};
    QTest::newRow("row 1") << 1 << QList<int>{1008, 1009, 1010, 1011, 1012, 1013, 1014}
                           << QList<int>{1059, 1060, 1061, 1062, 1063, 1064, 1065};
    QTest::newRow("row 2") << 2 << QList<int>{1015, 1016, 1017, 1018, 1019, 1020, 1021}
                           << QList<int>{1066, 1067, 1068, 1069, 1070, 1071, 1072};
    QTest::newRow("row 3") << 3 << QList<int>{1022, 1023, 1024, 1025, 1026, 1027, 1028}
                           << QList<int>{1073, 1074, 1075, 1076, 1077, 1078, 1079};
    QTest::newRow("row 4") << 4 << QList<int>{1029, 1030, 1031, 1032, 1033, 1034, 1035}
                           << QList<int>{1080, 1081, 1082, 1083, 1084, 1085, 1086};
    QTest::newRow("row 5: Sunday and Monday only")
        << 5 << QList<int>{1036, 1037} << QList<int>{1087, 1088};
}

void TestGridIds::cellTable() {
    QFETCH(int, row);
    QFETCH(QList<int>, dayLabels);
    QFETCH(QList<int>, scheduleLabels);
    QList<int> days;
    QList<int> schedules;
    // The bound on kGridCells cuts the last row short: row 5 starts at cell 35 and ends after cell
    // 36, which gives two entries.
    for (int cell = row * 7; cell < kGridCells && cell < row * 7 + 7; ++cell) {
        days.append(DayLabelId(cell));
        schedules.append(ScheduleLabelId(cell));
    }
    QCOMPARE(days, dayLabels);
    QCOMPARE(schedules, scheduleLabels);
}

void TestGridIds::dayLabelRoundTrip() {
    std::set<int> ids;
    for (int cell = 0; cell < kGridCells; ++cell) {
        QCOMPARE(CellOfDayLabel(DayLabelId(cell)), cell);
        ids.insert(DayLabelId(cell));
    }
    // With 37 different IDs, 1001 the lowest and 1037 the highest, each ID in that range belongs
    // to exactly one cell.
    QCOMPARE(ids.size(), std::size_t{kGridCells});
    QCOMPARE(*ids.begin(), 1001);
    QCOMPARE(*ids.rbegin(), 1037);
}

// The cell and the ID of a row are separate inputs that merely share it. INT_MIN and INT_MAX would
// expose a bounds check that overflows before it compares.
void TestGridIds::idsOutsideTheGrid_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("id");
    QTest::newRow("cell -1, ID 1000 below the day labels") << -1 << 1000;
    QTest::newRow("cell 37, ID 1038 above the day labels") << kGridCells << 1038;
    QTest::newRow("cell INT_MIN, a schedule label ID") << INT_MIN << 1052;
    QTest::newRow("cell INT_MAX, ID 0") << INT_MAX << 0;
    QTest::newRow("cell 100, ID -1") << 100 << -1;
    QTest::newRow("cell -37, the Sunday header ID") << -37 << 1115;
}

void TestGridIds::idsOutsideTheGrid() {
    QFETCH(int, cell);
    QFETCH(int, id);
    QCOMPARE(DayLabelId(cell), -1);
    QCOMPARE(ScheduleLabelId(cell), -1);
    QCOMPARE(CellOfDayLabel(id), -1);
}

void TestGridIds::headersOfTheWeekendOnly() {
    QList<int> ids;
    for (int column = 0; column < kGridColumns; ++column) {
        ids.append(HeaderLabelId(column));
    }
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(ids, (QList<int>{1115, kNoId, kNoId, kNoId, kNoId, kNoId, 1116}));
}

QTEST_APPLESS_MAIN(TestGridIds)
#include "tst_gridids.moc"
