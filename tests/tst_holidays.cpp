// SPDX-License-Identifier: MIT
#include <QDate>
#include <QTest>

#include <climits>

#include "core/JapaneseHolidays.h"

using namespace Qt::StringLiterals;

// Expected days are worked out by hand from the law and its amendments (the rule each table
// part checks is named above it), not from another holiday table.
class TestHolidays : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test pairs a slot named X_data with the test X: it runs first and fills the table, and X
    // then runs once for each row. The suffix must match the test's name exactly, or the test runs
    // without its rows.
    void holidayName_data();
    void holidayName();
    void wholeYear_data();
    void wholeYear();
    void monthTableAgreesWithEachDay();
    void monthOutsideTheRange_data();
    void monthOutsideTheRange();
};

namespace {

// A null name becomes a null QString, while an empty name would become an empty one that is not
// null. holidayName() relies on that difference. The cast is needed because char8_t is a type of
// its own, though the bytes are plain UTF-8.
QString NameText(const char8_t* name) {
    return name ? QString::fromUtf8(reinterpret_cast<const char*>(name)) : QString();
}

// The type of the literal picks the overload: a u8"…" name lands here and becomes the expected
// text.
void Row(const char* caseName, int year, int month, int day, const char8_t* expected) {
    QTest::newRow(caseName) << year << month << day << NameText(expected);
}

// A plain "" lands here and means "no holiday". The text itself is dropped and a null QString is
// expected, so a holiday name written without the u8 prefix would turn its row into a check for an
// ordinary day.
void Row(const char* caseName, int year, int month, int day, const char*) {
    QTest::newRow(caseName) << year << month << day << QString();
}

// Every holiday of the year as "MM-DD name", in date order.
QStringList YearList(int year) {
    // The list is built from the month tables and not from HolidayName(), so wholeYear() tests the
    // other way into the same rules.
    QStringList list;
    for (int month = 1; month <= 12; ++month) {
        const MonthHolidays holidays = HolidaysOfMonth(year, month);
        // The loop runs to 31 in short months too, so an entry past the month's end would show up
        // in the list, for example as "02-30".
        for (int day = 1; day <= 31; ++day) {
            if (const char8_t* name = holidays.NameOfDay(day)) {
                // Both numbers are padded to two digits with zeros, so April 29 gives "04-29", the
                // form the expected lists use.
                list << u"%1-%2 %3"_s.arg(month, 2, 10, QChar(u'0'))
                            .arg(day, 2, 10, QChar(u'0'))
                            .arg(NameText(name));
            }
        }
    }
    return list;
}

}  // namespace

void TestHolidays::holidayName_data() {
    // The column names and types must be the same as in the QFETCH lines of holidayName(), and
    // Row() must stream its values in this order.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");

    // The law's start: nothing before 1948-07-20, the first full year is 1949.
    Row("1948-01-01 before the law is no 元日", 1948, 1, 1, "");
    Row("1948-04-29 before the law is nothing", 1948, 4, 29, "");
    Row("1948-05-05 before the law is nothing", 1948, 5, 5, "");
    Row("1948-07-20 the law's first day is no holiday", 1948, 7, 20, "");
    Row("1948-09-23 秋分の日 the first holiday", 1948, 9, 23, u8"秋分の日");
    Row("1948-11-03 文化の日", 1948, 11, 3, u8"文化の日");
    Row("1948-11-23 勤労感謝の日", 1948, 11, 23, u8"勤労感謝の日");
    Row("1949-01-01 元日 the first", 1949, 1, 1, u8"元日");
    Row("1949-01-15 成人の日 on a Saturday", 1949, 1, 15, u8"成人の日");
    Row("1949-01-16 Sunday after a holiday before substitutes", 1949, 1, 16, "");
    Row("1949-03-21 春分の日", 1949, 3, 21, u8"春分の日");
    Row("1949-04-29 天皇誕生日", 1949, 4, 29, u8"天皇誕生日");
    Row("1951-09-24 秋分の日 on the 24th", 1951, 9, 24, u8"秋分の日");
    Row("1951-09-23 not 秋分の日 that year", 1951, 9, 23, "");
    Row("1959-04-10 結婚の儀", 1959, 4, 10, u8"結婚の儀");

    // The equinox formula: the floor of a negative leap term, and the totals nearest a whole day.
    Row("1975-09-24 秋分の日 where int division gives the 23rd", 1975, 9, 24, u8"秋分の日");
    Row("1975-09-23 ordinary where int division errs", 1975, 9, 23, "");
    // The same trap in spring: −3 / 4 has the floor −1 and gives 21.116518, but cut to 0 it gives
    // 20.116518.
    Row("1977-03-21 春分の日 where int division gives the 20th", 1977, 3, 21, u8"春分の日");
    Row("1977-03-20 ordinary where int division errs", 1977, 3, 20, "");
    // This total is less than 0.001 below 21, so rounding it, or a slightly larger constant, would
    // move the day to the 21st.
    Row("1960-03-20 春分の日 at a total of 20.99922", 1960, 3, 20, u8"春分の日");
    Row("1960-03-21 ordinary above that total", 1960, 3, 21, "");
    Row("2012-09-22 秋分の日 at a total of 22.99901", 2012, 9, 22, u8"秋分の日");
    // Here the total is only 0.000052 above 20, so a small loss of precision would give the 19th.
    // The next row checks that day as well.
    Row("2088-03-20 春分の日 at a total of 20.000052", 2088, 3, 20, u8"春分の日（予定）");
    Row("2088-03-19 ordinary below that total", 2088, 3, 19, "");
    // 2027 is the last year whose equinox days have the bare name. From 2028 on the expected name
    // ends in （予定）, as the two rows for 2028 show.
    Row("2027-03-21 春分の日 the last published", 2027, 3, 21, u8"春分の日");
    Row("2027-09-23 秋分の日 the last published", 2027, 9, 23, u8"秋分の日");
    Row("2028-03-20 春分の日 predicted", 2028, 3, 20, u8"春分の日（予定）");
    Row("2028-09-22 秋分の日 predicted", 2028, 9, 22, u8"秋分の日（予定）");

    // 1966 adds 敬老の日 and 体育の日, 1967 the first 建国記念の日.
    Row("1966-02-11 no 建国記念の日 yet", 1966, 2, 11, "");
    Row("1966-09-15 敬老の日 the first", 1966, 9, 15, u8"敬老の日");
    Row("1966-10-10 体育の日 the first", 1966, 10, 10, u8"体育の日");
    Row("1967-02-11 建国記念の日 the first", 1967, 2, 11, u8"建国記念の日");

    // Substitutes: none before 1973-04-12, the next day until 2006.
    Row("1973-02-12 no substitute before the rule", 1973, 2, 12, "");
    Row("1973-04-30 the first substitute", 1973, 4, 30, u8"振替休日");
    Row("1973-09-24 substitute for 秋分の日", 1973, 9, 24, u8"振替休日");
    // The day after the Sunday is still free here, as 5-04 is not yet a holiday of its own. The
    // substitute therefore lands between 5-03 and 5-05 and does not reach 5-06.
    Row("1981-05-04 substitute for a Sunday 5-03 under the old rule", 1981, 5, 4, u8"振替休日");
    Row("1981-05-06 ordinary under the old rule", 1981, 5, 6, "");
    Row("1998-05-04 substitute for a Sunday 5-03 under the old rule", 1998, 5, 4, u8"振替休日");
    // This day is also the third Monday of September 2002. If the Monday rule began a year early,
    // the day would still be a holiday but with the name 敬老の日, so only the name tells the two
    // apart.
    Row("2002-09-16 substitute for a fixed 敬老の日", 2002, 9, 16, u8"振替休日");

    // Days between two holidays: none before 1985-12-27; until 2006 not on a Sunday or a
    // substitute.
    Row("1985-05-04 between holidays before the rule", 1985, 5, 4, "");
    Row("1986-05-04 a Sunday between holidays", 1986, 5, 4, "");
    // 1987-05-03 is a Sunday, so both rules could claim this day: it follows a Sunday holiday and
    // lies between two holidays. The substitute has to win.
    Row("1987-05-04 a substitute, not a day between", 1987, 5, 4, u8"振替休日");
    Row("1988-05-04 the first day between holidays", 1988, 5, 4, u8"国民の休日");
    Row("1991-05-04 a Saturday between holidays", 1991, 5, 4, u8"国民の休日");
    Row("1997-05-04 a Sunday between holidays", 1997, 5, 4, "");
    Row("2002-05-04 a Saturday between holidays", 2002, 5, 4, u8"国民の休日");
    Row("2003-05-04 a Sunday between holidays", 2003, 5, 4, "");
    Row("2006-05-04 the last day between on 5-04", 2006, 5, 4, u8"国民の休日");

    // The era change of 1989.
    Row("1988-04-29 天皇誕生日 the last on 4-29", 1988, 4, 29, u8"天皇誕生日");
    Row("1988-12-23 ordinary before the move", 1988, 12, 23, "");
    Row("1989-02-24 大喪の礼", 1989, 2, 24, u8"大喪の礼");
    Row("1989-04-29 みどりの日 the first", 1989, 4, 29, u8"みどりの日");
    Row("1989-12-23 天皇誕生日 the first on 12-23", 1989, 12, 23, u8"天皇誕生日");
    Row("1990-11-12 即位礼正殿の儀", 1990, 11, 12, u8"即位礼正殿の儀");
    Row("1993-06-09 結婚の儀", 1993, 6, 9, u8"結婚の儀");

    // 海の日 from 1996; the Mondays of 2000 and of 2003.
    Row("1995-07-20 no 海の日 yet", 1995, 7, 20, "");
    Row("1996-07-20 海の日 the first", 1996, 7, 20, u8"海の日");
    Row("1999-01-15 成人の日 the last on 1-15", 1999, 1, 15, u8"成人の日");
    Row("1999-10-10 体育の日 the last on 10-10", 1999, 10, 10, u8"体育の日");
    // A second Monday falls on the 8th to the 14th. January 2000 starts on a Saturday, so its
    // Mondays are the 3rd and the 10th.
    Row("2000-01-10 成人の日 on the second Monday", 2000, 1, 10, u8"成人の日");
    Row("2000-01-15 ordinary after the Monday move", 2000, 1, 15, "");
    Row("2000-10-09 体育の日 on the second Monday", 2000, 10, 9, u8"体育の日");
    Row("2000-10-10 ordinary after the Monday move", 2000, 10, 10, "");
    Row("2000-07-20 海の日 still fixed", 2000, 7, 20, u8"海の日");
    Row("2002-09-15 敬老の日 still fixed", 2002, 9, 15, u8"敬老の日");
    // A third Monday falls on the 15th to the 21st. July 2003 starts on a Tuesday, so its Mondays
    // are the 7th, 14th and 21st, the latest day possible.
    Row("2003-07-21 海の日 on the third Monday", 2003, 7, 21, u8"海の日");
    Row("2003-07-20 ordinary after the Monday move", 2003, 7, 20, "");
    Row("2004-09-20 敬老の日 on the third Monday", 2004, 9, 20, u8"敬老の日");
    Row("2004-09-15 ordinary after the Monday move", 2004, 9, 15, "");

    // The revision of 2007: 昭和の日, みどりの日 on 5-04, the nearest free day as substitute.
    Row("2007-04-29 昭和の日 the first", 2007, 4, 29, u8"昭和の日");
    Row("2007-04-30 substitute for 昭和の日", 2007, 4, 30, u8"振替休日");
    Row("2007-05-04 みどりの日 on 5-04", 2007, 5, 4, u8"みどりの日");
    // The Sunday is 5-04 and the Monday after it is こどもの日, so the search for a free day goes on to
    // Tuesday 5-06. The next row makes sure that 5-05 keeps its own name.
    Row("2008-05-06 substitute for a Sunday 5-04", 2008, 5, 6, u8"振替休日");
    Row("2008-05-05 こどもの日 not a substitute", 2008, 5, 5, u8"こどもの日");
    // The longest walk in May: from Sunday 5-03 both 5-04 and 5-05 are taken, so the substitute is
    // three days after the holiday.
    Row("2009-05-06 substitute for a Sunday 5-03", 2009, 5, 6, u8"振替休日");
    // The third Monday is 9-21 and the equinox 9-23, so the Tuesday has a holiday on each side.
    // This happens only when the two dates come out two days apart.
    Row("2009-09-22 between 敬老の日 and 秋分の日", 2009, 9, 22, u8"国民の休日");
    Row("2014-05-06 substitute for a Sunday 5-04", 2014, 5, 6, u8"振替休日");
    Row("2015-05-06 substitute for a Sunday 5-03", 2015, 5, 6, u8"振替休日");
    Row("2015-09-22 between 敬老の日 and 秋分の日", 2015, 9, 22, u8"国民の休日");

    // 山の日 from 2016; 天皇誕生日 moves in 2019.
    Row("2015-08-11 no 山の日 yet", 2015, 8, 11, "");
    Row("2016-08-11 山の日 the first", 2016, 8, 11, u8"山の日");
    Row("2018-12-24 substitute for the last 12-23", 2018, 12, 24, u8"振替休日");
    Row("2019-12-23 no 天皇誕生日 in 2019", 2019, 12, 23, "");
    Row("2019-02-23 no 天皇誕生日 in 2019", 2019, 2, 23, "");
    Row("2019-04-27 a Saturday of the break is ordinary", 2019, 4, 27, "");
    // The holiday that follows this day is in the next month, so the answer for the end of April
    // depends on May 1.
    Row("2019-04-30 between 昭和の日 and the enthronement", 2019, 4, 30, u8"国民の休日");
    Row("2019-05-01 天皇の即位の日", 2019, 5, 1, u8"天皇の即位の日");
    Row("2019-05-02 between the enthronement and 憲法記念日", 2019, 5, 2, u8"国民の休日");
    Row("2019-05-06 substitute for a Sunday こどもの日", 2019, 5, 6, u8"振替休日");
    Row("2019-08-12 substitute for 山の日", 2019, 8, 12, u8"振替休日");
    Row("2019-10-14 still 体育の日", 2019, 10, 14, u8"体育の日");
    // 10-20 is a Sunday and 10-22 a holiday. A Sunday that is not itself a holiday does not make
    // the Monday a day between.
    Row("2019-10-21 a Sunday is no neighbour", 2019, 10, 21, "");
    Row("2019-10-22 即位礼正殿の儀", 2019, 10, 22, u8"即位礼正殿の儀");

    // The Olympic years.
    Row("2020-02-23 天皇誕生日 the first on 2-23", 2020, 2, 23, u8"天皇誕生日");
    Row("2020-02-24 substitute for 天皇誕生日", 2020, 2, 24, u8"振替休日");
    Row("2020-05-06 substitute for a Sunday 5-03", 2020, 5, 6, u8"振替休日");
    Row("2020-07-20 third Monday not 海の日", 2020, 7, 20, "");
    Row("2020-07-23 海の日 moved", 2020, 7, 23, u8"海の日");
    Row("2020-07-24 スポーツの日 moved", 2020, 7, 24, u8"スポーツの日");
    Row("2020-08-10 山の日 moved", 2020, 8, 10, u8"山の日");
    Row("2020-08-11 not 山の日", 2020, 8, 11, "");
    Row("2020-10-12 second Monday not スポーツの日", 2020, 10, 12, "");
    Row("2021-07-19 third Monday not 海の日", 2021, 7, 19, "");
    Row("2021-07-22 海の日 moved", 2021, 7, 22, u8"海の日");
    Row("2021-07-23 スポーツの日 moved", 2021, 7, 23, u8"スポーツの日");
    Row("2021-08-08 山の日 moved to a Sunday", 2021, 8, 8, u8"山の日");
    // 2021-08-08 is a Sunday, so a holiday moved for one year has to go through the substitute
    // rule like a regular one.
    Row("2021-08-09 substitute for the moved 山の日", 2021, 8, 9, u8"振替休日");
    Row("2021-08-11 not 山の日", 2021, 8, 11, "");
    Row("2021-10-11 second Monday not スポーツの日", 2021, 10, 11, "");
    Row("2022-07-18 海の日 back on the third Monday", 2022, 7, 18, u8"海の日");
    Row("2022-08-11 山の日 back on 8-11", 2022, 8, 11, u8"山の日");
    Row("2022-10-10 スポーツの日 on the second Monday", 2022, 10, 10, u8"スポーツの日");

    // Later years.
    Row("2024-09-23 substitute for a Sunday 秋分の日", 2024, 9, 23, u8"振替休日");
    Row("2025-05-06 substitute for a Sunday 5-04", 2025, 5, 6, u8"振替休日");
    Row("2026-05-06 substitute for a Sunday 5-03", 2026, 5, 6, u8"振替休日");
    Row("2026-09-22 between 敬老の日 and 秋分の日", 2026, 9, 22, u8"国民の休日");
    Row("2027-03-22 substitute for a Sunday 春分の日", 2027, 3, 22, u8"振替休日");
    // The third Monday is 9-20 and the equinox comes out at 22.842888, so on the 22nd. The day
    // between gets its plain name although it rests on a predicted date.
    Row("2032-09-21 between 敬老の日 and a predicted 秋分の日", 2032, 9, 21, u8"国民の休日");
    Row("2099-09-22 between 敬老の日 and 秋分の日", 2099, 9, 22, u8"国民の休日");
    Row("2099-12-31 the last computed day is ordinary", 2099, 12, 31, "");
    Row("2100-01-01 no 元日 past the computed range", 2100, 1, 1, "");
    Row("1900-01-01 no 元日 long before the law", 1900, 1, 1, "");

    // Any int is taken.
    Row("2026-02-29 a day that does not exist", 2026, 2, 29, "");
    Row("2026-00-01 month 0", 2026, 0, 1, "");
    Row("2026-13-03 month 13", 2026, 13, 3, "");
    Row("2026-05-00 day 0", 2026, 5, 0, "");
    Row("2026-05-32 day 32", 2026, 5, 32, "");
    // INT_MIN − 1980 and INT_MAX + 1 do not fit in an int, and signed overflow is undefined in
    // C++. The range has to be checked before such sums are made.
    Row("INT_MIN year", INT_MIN, 1, 1, "");
    Row("INT_MAX year", INT_MAX, 1, 1, "");
    Row("INT_MIN month and day", 2026, INT_MIN, INT_MIN, "");
    Row("INT_MAX month and day", 2026, INT_MAX, INT_MAX, "");
}

void TestHolidays::holidayName() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, expected);
    const char8_t* name = HolidayName(year, month, day);
    QCOMPARE(NameText(name), expected);
    // QString's == treats a null string and an empty one as equal, so the line above would also
    // accept an empty name for an ordinary day. This check demands a null pointer exactly where
    // Row() expects nothing.
    QCOMPARE(name == nullptr, expected.isNull());
}

// A whole year catches the days a rule adds too many or leaves out.
void TestHolidays::wholeYear_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("1948 only the three holidays from the law's start on")
        << 1948
        << QStringList{
               u"09-23 秋分の日"_s,
               u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s,
           };
    // 02-12 is missing although 02-11 is a Sunday, while 04-30 and 09-24 are there: the list shows
    // both sides of the rule's start.
    QTest::newRow("1973 the first substitutes, none yet in February")
        << 1973
        << QStringList{
               u"01-01 元日"_s,       u"01-15 成人の日"_s,     u"02-11 建国記念の日"_s,
               u"03-21 春分の日"_s,   u"04-29 天皇誕生日"_s,   u"04-30 振替休日"_s,
               u"05-03 憲法記念日"_s, u"05-05 こどもの日"_s,   u"09-15 敬老の日"_s,
               u"09-23 秋分の日"_s,   u"09-24 振替休日"_s,     u"10-10 体育の日"_s,
               u"11-03 文化の日"_s,   u"11-23 勤労感謝の日"_s,
           };
    QTest::newRow("1989 the era change: 大喪の礼, みどりの日, 12-23")
        << 1989
        << QStringList{
               u"01-01 元日"_s,         u"01-02 振替休日"_s,     u"01-15 成人の日"_s,
               u"01-16 振替休日"_s,     u"02-11 建国記念の日"_s, u"02-24 大喪の礼"_s,
               u"03-21 春分の日"_s,     u"04-29 みどりの日"_s,   u"05-03 憲法記念日"_s,
               u"05-04 国民の休日"_s,   u"05-05 こどもの日"_s,   u"09-15 敬老の日"_s,
               u"09-23 秋分の日"_s,     u"10-10 体育の日"_s,     u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s, u"12-23 天皇誕生日"_s,
           };
    QTest::newRow("2019 the ten-day break and no 天皇誕生日")
        << 2019
        << QStringList{
               u"01-01 元日"_s,           u"01-14 成人の日"_s,   u"02-11 建国記念の日"_s,
               u"03-21 春分の日"_s,       u"04-29 昭和の日"_s,   u"04-30 国民の休日"_s,
               u"05-01 天皇の即位の日"_s, u"05-02 国民の休日"_s, u"05-03 憲法記念日"_s,
               u"05-04 みどりの日"_s,     u"05-05 こどもの日"_s, u"05-06 振替休日"_s,
               u"07-15 海の日"_s,         u"08-11 山の日"_s,     u"08-12 振替休日"_s,
               u"09-16 敬老の日"_s,       u"09-23 秋分の日"_s,   u"10-14 体育の日"_s,
               u"10-22 即位礼正殿の儀"_s, u"11-03 文化の日"_s,   u"11-04 振替休日"_s,
               u"11-23 勤労感謝の日"_s,
           };
    // October has no entry: スポーツの日 is on 07-23 in this year, and the second Monday is left
    // ordinary.
    QTest::newRow("2021 the second Olympic moves")
        << 2021
        << QStringList{
               u"01-01 元日"_s,       u"01-11 成人の日"_s,     u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s, u"03-20 春分の日"_s,     u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s, u"05-04 みどりの日"_s,   u"05-05 こどもの日"_s,
               u"07-22 海の日"_s,     u"07-23 スポーツの日"_s, u"08-08 山の日"_s,
               u"08-09 振替休日"_s,   u"09-20 敬老の日"_s,     u"09-23 秋分の日"_s,
               u"11-03 文化の日"_s,   u"11-23 勤労感謝の日"_s,
           };
    QTest::newRow("2026 a 5-06 substitute and a 9-22 day between")
        << 2026
        << QStringList{
               u"01-01 元日"_s,         u"01-12 成人の日"_s,   u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s,   u"03-20 春分の日"_s,   u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s,   u"05-04 みどりの日"_s, u"05-05 こどもの日"_s,
               u"05-06 振替休日"_s,     u"07-20 海の日"_s,     u"08-11 山の日"_s,
               u"09-21 敬老の日"_s,     u"09-22 国民の休日"_s, u"09-23 秋分の日"_s,
               u"10-12 スポーツの日"_s, u"11-03 文化の日"_s,   u"11-23 勤労感謝の日"_s,
           };
    // The dates are the same as those of 2026. Only the names of the two equinox days differ, by
    // their （予定）.
    QTest::newRow("2099 the last year, equinoxes predicted")
        << 2099
        << QStringList{
               u"01-01 元日"_s,         u"01-12 成人の日"_s,         u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s,   u"03-20 春分の日（予定）"_s, u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s,   u"05-04 みどりの日"_s,       u"05-05 こどもの日"_s,
               u"05-06 振替休日"_s,     u"07-20 海の日"_s,           u"08-11 山の日"_s,
               u"09-21 敬老の日"_s,     u"09-22 国民の休日"_s,       u"09-23 秋分の日（予定）"_s,
               u"10-12 スポーツの日"_s, u"11-03 文化の日"_s,         u"11-23 勤労感謝の日"_s,
           };
}

void TestHolidays::wholeYear() {
    QFETCH(int, year);
    QFETCH(QStringList, expected);
    QCOMPARE(YearList(year), expected);
}

// The month table is what a shown month reads; it must say for every day what the day's own
// answer says, and nothing past the month's end.
void TestHolidays::monthTableAgreesWithEachDay() {
    // These years span the whole computed range, with the months of 1948 before the law, where
    // both answers must be null.
    for (int year = 1948; year <= 2099; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MonthHolidays holidays = HolidaysOfMonth(year, month);
            const int days = QDate(year, month, 1).daysInMonth();
            for (int day = 1; day <= 31; ++day) {
                const char8_t* expected = day <= days ? HolidayName(year, month, day) : nullptr;
                // This compares pointers and not text, so both functions must hand out the same
                // stored name. Two equal texts at different addresses would count as a difference.
                if (holidays.NameOfDay(day) != expected) {
                    // QFAIL leaves the function at the first day that differs. The date in the
                    // message is not padded, as in "2019-4-30".
                    QFAIL(qPrintable(u"%1-%2-%3"_s.arg(year).arg(month).arg(day)));
                }
            }
        }
    }
}

void TestHolidays::monthOutsideTheRange_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("January 1948 before the law") << 1948 << 1;
    QTest::newRow("January 2100 past the range") << 2100 << 1;
    QTest::newRow("month 0") << 2026 << 0;
    QTest::newRow("month 13") << 2026 << 13;
    QTest::newRow("INT_MIN year") << INT_MIN << 5;
    QTest::newRow("INT_MAX month") << 2026 << INT_MAX;
}

void TestHolidays::monthOutsideTheRange() {
    QFETCH(int, year);
    QFETCH(int, month);
    const MonthHolidays holidays = HolidaysOfMonth(year, month);
    // Days 0 and 32 are asked too, so NameOfDay() must answer null for a day just outside 1 to 31
    // and not read beyond its table.
    for (int day = 0; day <= 32; ++day) {
        QCOMPARE(holidays.NameOfDay(day), nullptr);
    }
}

// No application object is created. The holiday functions and QDate work without one.
QTEST_APPLESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
