// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/EraTexts.h"
#include "core/JapaneseEra.h"
#include "core/Text.h"

// Checks the Japanese era year of a day and of a month, and the two texts that are built from it.
// The tests run from tables that sit close to the changes of era, where a slip of one day shows.
// Days before 1873 have no era year; the plain lookups then give none, while the texts fall back
// to the Gregorian year.
class TestJapaneseEra : public QObject {
    Q_OBJECT

  private slots:
    void namesTheEraYearOfADay_data();
    void namesTheEraYearOfADay();
    void titlesAMonthByTheEraOfItsLastDay_data();
    void titlesAMonthByTheEraOfItsLastDay();
    void bannerGivesTheEraYear_data();
    void bannerGivesTheEraYear();
    void monthReadingGivesTheEraYear_data();
    void monthReadingGivesTheEraYear();
};

namespace {

// The era year as text, or "" for none.
QByteArray TextOf(const std::optional<EraYear>& eraYear) {
    // Turning a missing era year into an empty text lets the tables hold it in the same column as
    // the others.
    return eraYear ? EraYearText(*eraYear) : QByteArray();
}

}  // namespace

// The rows come in pairs on both sides of a change: 7 January 1989 is still 昭和64年, and the next
// day is 平成元年. A first year is written 元年 and not 1年, and the second begins with the following 1
// January, however short the first was.
void TestJapaneseEra::namesTheEraYearOfADay_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("1872-12-31, before the Gregorian calendar: none")
        << 1872 << 12 << 31 << QByteArray();
    QTest::newRow("1873-01-01 is 明治6年") << 1873 << 1 << 1 << mb(u8"明治6年");
    QTest::newRow("1912-07-29 is 明治45年") << 1912 << 7 << 29 << mb(u8"明治45年");
    QTest::newRow("1912-07-30 is 大正元年") << 1912 << 7 << 30 << mb(u8"大正元年");
    QTest::newRow("1926-12-24 is 大正15年") << 1926 << 12 << 24 << mb(u8"大正15年");
    QTest::newRow("1926-12-25 is 昭和元年") << 1926 << 12 << 25 << mb(u8"昭和元年");
    QTest::newRow("1927-01-01 is 昭和2年") << 1927 << 1 << 1 << mb(u8"昭和2年");
    QTest::newRow("1989-01-07 is 昭和64年") << 1989 << 1 << 7 << mb(u8"昭和64年");
    QTest::newRow("1989-01-08 is 平成元年") << 1989 << 1 << 8 << mb(u8"平成元年");
    QTest::newRow("2019-04-30 is 平成31年") << 2019 << 4 << 30 << mb(u8"平成31年");
    QTest::newRow("2019-05-01 is 令和元年") << 2019 << 5 << 1 << mb(u8"令和元年");
    QTest::newRow("2020-01-01 is 令和2年") << 2020 << 1 << 1 << mb(u8"令和2年");
    QTest::newRow("2027-01-12 is 令和9年") << 2027 << 1 << 12 << mb(u8"令和9年");
    // The current era has no end, so its years simply run on: 9999 - 2019 + 1 = 7981.
    QTest::newRow("9999-12-31 is still 令和") << 9999 << 12 << 31 << mb(u8"令和7981年");
}

void TestJapaneseEra::namesTheEraYearOfADay() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, text);

    QCOMPARE(TextOf(EraYearOf(year, month, day)), text);
}

// July 1912 contains days of two eras; its last day, the 31st, falls after the change on the 30th,
// so the month is 大正元年. April 2019 ends the day before a change and keeps the old era.
void TestJapaneseEra::titlesAMonthByTheEraOfItsLastDay_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("1872-12: none") << 1872 << 12 << QByteArray();
    QTest::newRow("1873-01: 明治6年") << 1873 << 1 << mb(u8"明治6年");
    QTest::newRow("1912-07: 大正元年") << 1912 << 7 << mb(u8"大正元年");
    QTest::newRow("1926-12: 昭和元年") << 1926 << 12 << mb(u8"昭和元年");
    QTest::newRow("1989-01: 平成元年") << 1989 << 1 << mb(u8"平成元年");
    QTest::newRow("2019-04: 平成31年") << 2019 << 4 << mb(u8"平成31年");
    QTest::newRow("2019-05: 令和元年") << 2019 << 5 << mb(u8"令和元年");
    // A month outside 1 to 12 has no last day and must give no era year.
    QTest::newRow("month 0: none") << 2027 << 0 << QByteArray();
    QTest::newRow("month 13: none") << 2027 << 13 << QByteArray();
}

void TestJapaneseEra::titlesAMonthByTheEraOfItsLastDay() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, text);

    QCOMPARE(TextOf(EraYearOfMonth(year, month)), text);
}

// Era year, month and day are padded with a blank to two places, so the banner keeps its layout.
// 元年 takes the place of the number and needs no padding.
void TestJapaneseEra::bannerGivesTheEraYear_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("banner");

    QTest::newRow("令和 9年, one-digit era year padded")
        << 2027 << 1 << 12 << mb(u8"本日は  令和 9年 1月12  です。");
    QTest::newRow("令和元年") << 2019 << 5 << 1 << mb(u8"本日は  令和元年 5月 1  です。");
    QTest::newRow("平成31年, the day before")
        << 2019 << 4 << 30 << mb(u8"本日は  平成31年 4月30  です。");
    QTest::newRow("令和10年") << 2028 << 12 << 31 << mb(u8"本日は  令和10年12月31  です。");
    QTest::newRow("明治45年") << 1912 << 7 << 29 << mb(u8"本日は  明治45年 7月29  です。");
    // Without an era year the Gregorian year is shown in the same sentence, so the banner is never
    // without a year.
    QTest::newRow("before 1873 the Gregorian banner")
        << 1872 << 12 << 31 << mb(u8"本日は  1872年12月31  です。");
}

void TestJapaneseEra::bannerGivesTheEraYear() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, banner);

    QCOMPARE(EraTodayBannerText(year, month, day), banner);
}

// Unlike the banner, the reading has no padding: 令和9年1月 holds no blanks.
void TestJapaneseEra::monthReadingGivesTheEraYear_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("reading");

    QTest::newRow("令和9年1月") << 2027 << 1 << mb(u8"令和9年1月");
    QTest::newRow("令和元年5月") << 2019 << 5 << mb(u8"令和元年5月");
    QTest::newRow("1872年12月 without an era") << 1872 << 12 << mb(u8"1872年12月");
}

void TestJapaneseEra::monthReadingGivesTheEraYear() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, reading);

    QCOMPARE(EraMonthReading(year, month), reading);
}

// Only texts and dates are compared, so no GUI application is started.
QTEST_GUILESS_MAIN(TestJapaneseEra)
#include "tst_japaneseera.moc"
