// SPDX-License-Identifier: MIT
#include <QDate>
#include <QTest>

#include "core/LunisolarCalendar.h"
#include "core/Text.h"

// Checks the conversion of calendar dates to lunisolar dates and to rokuyo names for the days from
// 1900-01-01 to 2100-12-31 and just outside them. Two table-driven tests compare chosen days, such
// as month starts and leap months, with expected texts; Qt Test runs each once per row of the slot
// with the same name and the suffix _data. The last test needs no expected table: it walks the
// whole range and holds each lunar date against the one of the day before. The tests share no
// state, so they may run in any order.
class TestLunisolarCalendar : public QObject {
    Q_OBJECT

  private slots:
    void findsTheLunarDate_data();
    void findsTheLunarDate();
    void namesTheRokuyo_data();
    void namesTheRokuyo();
    void everyDayFollowsTheDayBefore();
};

namespace {

// Folds the optional date into one text, so a failed comparison prints month, day and leap mark
// together, and a date without a lunar counterpart can be expected as "none".
QByteArray TextOf(const std::optional<LunarDate>& lunar) {
    if (!lunar) {
        return "none";
    }
    // The parentheses keep the conditional from taking in the rest of the sum: day 1 of leap month
    // 6 gives "leap 6/1", of the plain month "6/1".
    return (lunar->leap ? "leap " : "") + QByteArray::number(lunar->month) + "/" +
           QByteArray::number(lunar->day);
}

}  // namespace

void TestLunisolarCalendar::findsTheLunarDate_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("lunar");

    // The new moon falls two minutes before midnight, so a slightly late time would move the month
    // start to the 27th. The next row pins the other side of the boundary.
    QTest::newRow("2017-02-26, new moon at 23:58 JST, starts month 2")
        << 2017 << 2 << 26 << QByteArray("2/1");
    QTest::newRow("2017-02-25 is the last day of month 1") << 2017 << 2 << 25 << QByteArray("1/29");
    QTest::newRow("2025-01-29 is New Year") << 2025 << 1 << 29 << QByteArray("1/1");
    QTest::newRow("2025-07-25 starts leap month 6") << 2025 << 7 << 25 << QByteArray("leap 6/1");
    QTest::newRow("2033-11-22 holds 小雪 and 冬至: month 11")
        << 2033 << 11 << 22 << QByteArray("11/1");
    // A leap month follows the month whose number it repeats. With the neighbouring rows the
    // winter reads 11/1, leap 11/1, 12/1, 1/1.
    QTest::newRow("2033-12-22 starts leap month 11") << 2033 << 12 << 22 << QByteArray("leap 11/1");
    QTest::newRow("2033-08-25, no principal term, is no leap month")
        << 2033 << 8 << 25 << QByteArray("8/1");
    QTest::newRow("2034-01-20 is month 12") << 2034 << 1 << 20 << QByteArray("12/1");
    QTest::newRow("2034-02-19 is New Year") << 2034 << 2 << 19 << QByteArray("1/1");
    QTest::newRow("1965-09-25, no principal term, is counted on as 9")
        << 1965 << 9 << 25 << QByteArray("9/1");
    QTest::newRow("1965-10-24, two principal terms, is 10")
        << 1965 << 10 << 24 << QByteArray("10/1");
    QTest::newRow("1984-11-23 starts leap month 10") << 1984 << 11 << 23 << QByteArray("leap 10/1");
    QTest::newRow("1985-02-20, no principal term, is New Year")
        << 1985 << 2 << 20 << QByteArray("1/1");
    QTest::newRow("2053-02-19, no principal term, is New Year")
        << 2053 << 2 << 19 << QByteArray("1/1");
    QTest::newRow("2097-01-13, new moon seconds before midnight")
        << 2097 << 1 << 13 << QByteArray("12/1");
    // Both ends of the range happen to be the first day of a month 12. The two rows after them
    // step one day outside and expect no date.
    QTest::newRow("1900-01-01, the first day") << 1900 << 1 << 1 << QByteArray("12/1");
    QTest::newRow("2100-12-31, the last day") << 2100 << 12 << 31 << QByteArray("12/1");
    QTest::newRow("1899-12-31 has none") << 1899 << 12 << 31 << QByteArray("none");
    QTest::newRow("2101-01-01 has none") << 2101 << 1 << 1 << QByteArray("none");
    // A day that does not exist gives no result; it is not carried over into March.
    QTest::newRow("2025-02-30 is no day") << 2025 << 2 << 30 << QByteArray("none");
    QTest::newRow("month 13 is no month") << 2025 << 13 << 1 << QByteArray("none");
}

void TestLunisolarCalendar::findsTheLunarDate() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, lunar);

    QCOMPARE(TextOf(LunarDateOf(year, month, day)), lunar);
}

void TestLunisolarCalendar::namesTheRokuyo_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("rokuyo");

    // The expected names agree with the usual rule, (lunar month + lunar day) modulo 6. Lunar 2/1
    // gives 3, 友引; 1/29 gives 30 and so 0, 大安; 12/5 gives 17 and so 5, 仏滅. Leap 6/1 counts as 6 +
    // 1 = 7 and so 1, 赤口.
    QTest::newRow("2017-02-26 友引") << 2017 << 2 << 26 << mb(u8"友引");
    QTest::newRow("2017-02-25 (旧1/29) 大安") << 2017 << 2 << 25 << mb(u8"大安");
    QTest::newRow("2025-01-29 先勝") << 2025 << 1 << 29 << mb(u8"先勝");
    QTest::newRow("2033-12-22 大安") << 2033 << 12 << 22 << mb(u8"大安");
    QTest::newRow("2027-01-12 (旧12/5) 仏滅") << 2027 << 1 << 12 << mb(u8"仏滅");
    QTest::newRow("a leap month counts by its number: 2025-07-25 赤口")
        << 2025 << 7 << 25 << mb(u8"赤口");
    QTest::newRow("1899-12-31 none") << 1899 << 12 << 31 << QByteArray();
    QTest::newRow("2101-01-01 none") << 2101 << 1 << 1 << QByteArray();
}

void TestLunisolarCalendar::namesTheRokuyo() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, rokuyo);

    // A null pointer stands for a day without a name and becomes an empty array here, which is
    // what the rows outside the range expect.
    const char8_t* name = RokuyoOf(year, month, day);
    QCOMPARE(name != nullptr ? mb(name) : QByteArray(), rokuyo);
}

// Every day of the table is the day after the one before, or the first day of the next month
// after a month of 29 or 30 days, and a year has 12 or 13 months.
void TestLunisolarCalendar::everyDayFollowsTheDayBefore() {
    QDate date(1900, 1, 1);
    LunarDate before = *LunarDateOf(1900, 1, 1);
    // Counts from the second day on, so the month that starts on 1900-01-01 itself is not
    // included.
    int monthStarts = 0;
    for (date = date.addDays(1); date <= QDate(2100, 12, 31); date = date.addDays(1)) {
        const std::optional<LunarDate> lunar = LunarDateOf(date.year(), date.month(), date.day());
        QVERIFY2(lunar, qPrintable(date.toString(Qt::ISODate)));
        if (lunar->day == 1) {
            QVERIFY2(before.day == 29 || before.day == 30, qPrintable(date.toString(Qt::ISODate)));
            // A leap month may repeat the number before it, as 6 is followed by leap 6. Otherwise
            // the number goes up by one, and 12 % 12 + 1 wraps to 1 at New Year.
            const bool sameNumber = lunar->leap && lunar->month == before.month;
            QVERIFY2(sameNumber || lunar->month == before.month % 12 + 1,
                     qPrintable(date.toString(Qt::ISODate)));
            ++monthStarts;
        } else {
            // Inside a month only the day may change; a change of number or leap mark has to come
            // with day 1.
            QCOMPARE(lunar->day, before.day + 1);
            QCOMPARE(lunar->month, before.month);
            QCOMPARE(lunar->leap, before.leap);
        }
        before = *lunar;
    }
    // 201 years of 12.37 months.
    QVERIFY(monthStarts > 2480 && monthStarts < 2490);
}

QTEST_GUILESS_MAIN(TestLunisolarCalendar)
#include "tst_lunisolarcalendar.moc"
