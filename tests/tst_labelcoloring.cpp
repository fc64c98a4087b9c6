// SPDX-License-Identifier: MIT
#include <QTest>

#include <optional>

#include "core/GridCells.h"
#include "core/LabelColoring.h"

// The colour decision of the grid's labels, as a table, with no window.

namespace {

// Feeds rows of label kind, cell, shown month and today's date to DecideLabelColors and compares
// the text colour it returns, where an empty optional stands for the default colour. One table
// covers today and weekends, the other adds holiday marking. Together they fix the precedence for
// day numbers: the today colour first, then red for a marked holiday or a Sunday, then blue for a
// Saturday.
constexpr RgbColor kPink{255, 0, 255};
constexpr RgbColor kRed{255, 0, 0};
constexpr RgbColor kBlue{0, 0, 255};

// 2 May 2006 is a Tuesday; May 2006 begins on a Monday, so the 2nd is cell 2.
constexpr LocalDate kTuesday{2006, 5, 2};

// The presence of a colour is compared first. A mismatch returns there, so the channels are read
// just when both sides hold a value. Comparing them one by one makes a failure name the wrong
// channel.
void CompareText(const LabelColors& colors, const std::optional<RgbColor>& text) {
    QCOMPARE(colors.text.has_value(), text.has_value());
    if (text) {
        QCOMPARE(colors.text->r, text->r);
        QCOMPARE(colors.text->g, text->g);
        QCOMPARE(colors.text->b, text->b);
    }
}

}  // namespace

// addColumn and QFETCH carry values in QVariant, which needs each of these types registered as a
// metatype.
Q_DECLARE_METATYPE(LabelKind)
Q_DECLARE_METATYPE(LocalDate)
Q_DECLARE_METATYPE(RgbColor)
Q_DECLARE_METATYPE(std::optional<RgbColor>)

class LabelColoringTest : public QObject {
    Q_OBJECT
  private slots:
    void decision_data();
    void decision();
    void holidayMarking_data();
    void holidayMarking();
};

// The values of a row fill the columns by position, so their order and types must match the
// addColumn calls.
void LabelColoringTest::decision_data() {
    QTest::addColumn<LabelKind>("kind");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<LocalDate>("today");
    QTest::addColumn<RgbColor>("todayColor");
    QTest::addColumn<std::optional<RgbColor>>("text");

    const auto day = LabelKind::DayNumber;
    const std::optional<RgbColor> plain;
    QTest::newRow("today's number in today's month has the today colour")
        << day << 2 << 2006 << 5 << kTuesday << kPink << std::optional(kPink);
    QTest::newRow("a weekday beside today keeps the default colour")
        << day << 3 << 2006 << 5 << kTuesday << kPink << plain;
    QTest::newRow("today's cell in another month keeps the default colour")
        << day << 2 << 2006 << 10 << kTuesday << kPink << plain;
    QTest::newRow("today's cell in the same month of another year keeps the default colour")
        << day << 2 << 2007 << 5 << kTuesday << kPink << plain;
    QTest::newRow("Sunday column is red")
        << day << 7 << 2006 << 5 << kTuesday << kPink << std::optional(kRed);
    // The column is the cell modulo 7, with 0 for Sunday and 6 for Saturday: 13 % 7 = 6 here, 35 %
    // 7 = 0 and 36 % 7 = 1 further down.
    QTest::newRow("Saturday column is blue")
        << day << 13 << 2006 << 5 << kTuesday << kPink << std::optional(kBlue);
    QTest::newRow("the last cell is in the Monday column")
        << day << 36 << 2006 << 7 << kTuesday << kPink << plain;
    QTest::newRow("cell 35 is a Sunday")
        << day << 35 << 2006 << 7 << kTuesday << kPink << std::optional(kRed);
    // April 2006 begins on a Saturday, so the 30th is in cell 6 + 30 - 1 = 35, a Sunday cell.
    QTest::newRow("today on a Sunday has the today colour, not red")
        << day << 35 << 2006 << 4 << LocalDate{2006, 4, 30} << RgbColor{0, 0, 0}
        << std::optional(RgbColor{0, 0, 0});
    QTest::newRow("today on a Saturday has the today colour, not blue")
        << day << 6 << 2006 << 5 << LocalDate{2006, 5, 6} << RgbColor{0, 255, 255}
        << std::optional(RgbColor{0, 255, 255});
    QTest::newRow("today on the first Sunday cell has the today colour")
        << day << 0 << 2006 << 1 << LocalDate{2006, 1, 1} << RgbColor{160, 160, 160}
        << std::optional(RgbColor{160, 160, 160});
    QTest::newRow("white today colour is kept even though it cannot be seen on white")
        << day << 2 << 2006 << 5 << kTuesday << RgbColor{255, 255, 255}
        << std::optional(RgbColor{255, 255, 255});
    QTest::newRow("the empty month 0 is not today's month")
        << day << 2 << 2006 << 0 << kTuesday << kPink << plain;
    QTest::newRow("Sunday header is red")
        << LabelKind::SundayHeader << -1 << 2006 << 5 << kTuesday << kPink << std::optional(kRed);
    QTest::newRow("Saturday header is blue") << LabelKind::SaturdayHeader << -1 << 2006 << 5
                                             << kTuesday << kPink << std::optional(kBlue);
    QTest::newRow("a schedule label keeps the default colour, whatever its cell")
        << LabelKind::Other << 2 << 2006 << 5 << kTuesday << kPink << plain;
    QTest::newRow("a schedule label under the Sunday column keeps the default colour")
        << LabelKind::Other << 7 << 2006 << 5 << kTuesday << kPink << plain;
    QTest::newRow("a day number outside the grid keeps the default colour")
        << day << kGridCells << 2006 << 5 << kTuesday << kPink << plain;
    // In C++ -7 % 7 is 0, which would pass for the Sunday column unless the range is checked
    // first.
    QTest::newRow("a negative cell is no Sunday")
        << day << -7 << 2006 << 5 << kTuesday << kPink << plain;
}

void LabelColoringTest::decision() {
    QFETCH(LabelKind, kind);
    QFETCH(int, cell);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    QFETCH(LocalDate, today);
    QFETCH(RgbColor, todayColor);
    QFETCH(std::optional<RgbColor>, text);
    // The mark for holidays is left out, so its default applies, and these rows need that to mean
    // no marking: cell 3 of May 2006 is 3 May, a public holiday in Japan, and is expected plain.
    CompareText(
        DecideLabelColors(LabelColoringInput{kind, cell, shownYear, shownMonth, today, todayColor}),
        text);
}

void LabelColoringTest::holidayMarking_data() {
    QTest::addColumn<LabelKind>("kind");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<LocalDate>("today");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<std::optional<RgbColor>>("text");

    // May 2026 begins on a Friday: day d is in cell d + 4. January 2022 begins on a Saturday.
    const LabelKind day = LabelKind::DayNumber;
    const LocalDate today{2026, 5, 12};
    const std::optional<RgbColor> plain;
    QTest::newRow("a Monday holiday is red when marked")
        << day << 8 << 2026 << 5 << today << true << std::optional(kRed);
    QTest::newRow("a Monday holiday keeps the default colour unmarked")
        << day << 8 << 2026 << 5 << today << false << plain;
    // 3 May 2026 is a Sunday and the 4th and 5th are holidays themselves, so the substitute day
    // moves on to Wednesday the 6th, cell 6 + 4 = 10.
    QTest::newRow("a Wednesday substitute is red when marked")
        << day << 10 << 2026 << 5 << today << true << std::optional(kRed);
    QTest::newRow("a holiday that is today has the today colour")
        << day << 8 << 2026 << 5 << LocalDate{2026, 5, 4} << true << std::optional(kPink);
    // 1 January 2022 is in cell 6, the Saturday column. The holiday outranks the blue, which
    // returns in the next row without marking.
    QTest::newRow("a Saturday holiday is red, not blue")
        << day << 6 << 2022 << 1 << today << true << std::optional(kRed);
    QTest::newRow("a Saturday holiday is blue unmarked")
        << day << 6 << 2022 << 1 << today << false << std::optional(kBlue);
    QTest::newRow("a Sunday holiday stays red")
        << day << 7 << 2026 << 5 << today << true << std::optional(kRed);
    QTest::newRow("an ordinary Thursday stays plain when marked")
        << day << 11 << 2026 << 5 << today << true << plain;
    QTest::newRow("an ordinary Saturday stays blue when marked")
        << day << 13 << 2026 << 5 << today << true << std::optional(kBlue);
    // Cell 1 would be day 1 - 4 = -3. Such a cell has no date and must not be looked up as a
    // holiday.
    QTest::newRow("an empty Monday cell before the 1st stays plain")
        << day << 1 << 2026 << 5 << today << true << plain;
    QTest::newRow("the same cell of another month is that month's day")
        << day << 8 << 2026 << 6 << today << true << plain;
    QTest::newRow("month 0 has no holidays") << day << 8 << 2026 << 0 << today << true << plain;
    // 1 January 2100 is a Friday, cell 5, so New Year's Day would be red here if the rules reached
    // that year.
    QTest::newRow("a month past the rules has no holidays")
        << day << 5 << 2100 << 1 << today << true << plain;
    QTest::newRow("a schedule label in a holiday's cell stays plain")
        << LabelKind::Other << 8 << 2026 << 5 << today << true << plain;
    QTest::newRow("the Saturday header stays blue")
        << LabelKind::SaturdayHeader << -1 << 2026 << 5 << today << true << std::optional(kBlue);
}

void LabelColoringTest::holidayMarking() {
    QFETCH(LabelKind, kind);
    QFETCH(int, cell);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    QFETCH(LocalDate, today);
    QFETCH(bool, mark);
    QFETCH(std::optional<RgbColor>, text);
    // The today colour is fixed to pink, which differs from red and blue, so the result shows
    // which rule has won.
    CompareText(DecideLabelColors(
                    LabelColoringInput{kind, cell, shownYear, shownMonth, today, kPink, mark}),
                text);
}

// The decision is a plain function call, so no application object is created.
QTEST_APPLESS_MAIN(LabelColoringTest)
#include "tst_labelcoloring.moc"
