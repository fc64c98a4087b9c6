#include <QTest>

#include <optional>

#include "core/GridCells.h"
#include "core/LabelColoring.h"

// The colour decision of the grid's labels, as a table, with no window.

namespace {

constexpr RgbColor kPink{255, 0, 255};
constexpr RgbColor kRed{255, 0, 0};
constexpr RgbColor kBlue{0, 0, 255};

// 2 May 2006 is a Tuesday; May 2006 begins on a Monday, so the 2nd is cell 2.
constexpr LocalDate kTuesday{2006, 5, 2};

}  // namespace

Q_DECLARE_METATYPE(LabelKind)
Q_DECLARE_METATYPE(LocalDate)
Q_DECLARE_METATYPE(RgbColor)
Q_DECLARE_METATYPE(std::optional<RgbColor>)

class LabelColoringTest : public QObject {
    Q_OBJECT
  private slots:
    void decision_data();
    void decision();
};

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
    QTest::newRow("Saturday column is blue")
        << day << 13 << 2006 << 5 << kTuesday << kPink << std::optional(kBlue);
    QTest::newRow("the last cell is in the Monday column")
        << day << 36 << 2006 << 7 << kTuesday << kPink << plain;
    QTest::newRow("cell 35 is a Sunday")
        << day << 35 << 2006 << 7 << kTuesday << kPink << std::optional(kRed);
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
    const LabelColors colors =
        DecideLabelColors(LabelColoringInput{kind, cell, shownYear, shownMonth, today, todayColor});
    QCOMPARE(colors.text.has_value(), text.has_value());
    if (text) {
        QCOMPARE(colors.text->r, text->r);
        QCOMPARE(colors.text->g, text->g);
        QCOMPARE(colors.text->b, text->b);
    }
}

QTEST_APPLESS_MAIN(LabelColoringTest)
#include "tst_labelcoloring.moc"
