// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "core/Text.h"
#include "print/PrintLibrary.h"
#include "support/FileContents.h"
#include "support/PdfPages.h"
#include "support/PrintedPages.h"

// The era year, the 六曜 and the holiday names on the printed month, read back from the PDF as a
// user copies its text, and the holiday name's colour from the page drawn on screen.
class PrintCalendarsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this slot once before the others, and a QSKIP in it skips the whole test class,
    // so the other slots need no check for the PDF tools.
    void initTestCase();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // for each row. A QFETCH there must use the column's name and type as added here.
    void titleGivesBothYears_data();
    void titleGivesBothYears();
    void rokuyoStandsOnTheDayNumbersLine_data();
    void rokuyoStandsOnTheDayNumbersLine();
    void holidayNameStandsUnderTheDayNumber_data();
    void holidayNameStandsUnderTheDayNumber();
    void holidayNameIsInTheHolidayRed();

  private:
    // Returns the path of the written file, or an empty string when rendering fails. Callers check
    // for the empty string themselves, because QVERIFY cannot be used in a function that returns a
    // value.
    QString WritePdf(const PrintedMonth& month);

    QTemporaryDir m_dir;
};

void PrintCalendarsTest::initTestCase() {
    const QString missing = MissingPdfTools();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    // QTemporaryDir reports a failed creation only through isValid(); without this check the
    // failure would first show up as a PDF that cannot be read.
    QVERIFY(m_dir.isValid());
    UseBuiltPrintLibrary();
}

QString PrintCalendarsTest::WritePdf(const PrintedMonth& month) {
    QString error;
    const std::optional<QByteArray> pdf = RenderMonthPdf(month, &error);
    if (!pdf) {
        // The reason goes to the test log, since the caller sees only an empty path.
        qWarning() << error;
        return {};
    }
    // One file name serves all rows, so each call replaces the former PDF. A test must finish
    // reading its page before it writes another.
    const QString path = m_dir.filePath(QStringLiteral("month.pdf"));
    WriteFile(path, *pdf);
    return path;
}

void PrintCalendarsTest::titleGivesBothYears_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("showEra");
    QTest::addColumn<QString>("title");

    // 2027 is the 9th year of an era whose first year is 2019: 2027 - 2018 = 9. With the era the
    // month follows the bracket directly; without it a blank pads the one-digit month.
    QTest::newRow("January 2027 with the era")
        << 2027 << 1 << true << QString::fromUtf8(u8"2027年（令和9年）1月");
    QTest::newRow("January 2027 without it")
        << 2027 << 1 << false << QString::fromUtf8(u8"2027年 1月");
    // The era changes within 2019, so the month decides as well as the year. The first year is
    // written 元, not 1.
    QTest::newRow("May 2019, the first month of 令和")
        << 2019 << 5 << true << QString::fromUtf8(u8"2019年（令和元年）5月");
    // One month earlier the same year still counts in the former era: 2019 - 1988 = 31.
    QTest::newRow("April 2019, the last month of 平成")
        << 2019 << 4 << true << QString::fromUtf8(u8"2019年（平成31年）4月");
    // The era is asked for here too, yet the title has no bracket. The two-digit month needs no
    // padding blank.
    QTest::newRow("December 1872, before the eras are counted here")
        << 1872 << 12 << true << QString::fromUtf8(u8"1872年12月");
}

void PrintCalendarsTest::titleGivesBothYears() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, showEra);
    QFETCH(QString, title);
    PrintedMonth printed = SampleMonth(year, month, {});
    printed.showEra = showEra;
    const QString pdf = WritePdf(printed);
    QVERIFY(!pdf.isEmpty());

    const QString info = PdfInfo(pdf);
    // The pattern " +" takes up the padding after pdfinfo's label, and the line break after the
    // title makes a longer title fail. Blanks count here, unlike in the comparison below.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +") +
                                              QRegularExpression::escape(title) + '\n')),
             qPrintable(info));
    // Text copied from a page can gain or lose blanks between glyphs, so both sides are compared
    // without them.
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, LayoutInPoints(DefaultPdfPage()).TitleRect())),
             WithoutBlanks(title));
}

void PrintCalendarsTest::rokuyoStandsOnTheDayNumbersLine_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("showRokuyo");
    QTest::addColumn<QString>("line");

    // February 2017 starts on a Wednesday: the 26th is cell 28.
    QTest::newRow("2017-02-26 友引") << 2017 << 2 << 28 << true << QString::fromUtf8(u8"26友引");
    QTest::newRow("2017-02-25 大安") << 2017 << 2 << 27 << true << QString::fromUtf8(u8"25大安");
    // The cell is that of the first row, so only the switch differs between the two.
    QTest::newRow("off: the number alone") << 2017 << 2 << 28 << false << QStringLiteral("26");
    // January 2025 starts on a Wednesday: the 29th is cell 31.
    QTest::newRow("2025-01-29 先勝") << 2025 << 1 << 31 << true << QString::fromUtf8(u8"29先勝");
    // December 2033 starts on a Thursday: the 22nd is cell 25.
    QTest::newRow("2033-12-22 大安") << 2033 << 12 << 25 << true << QString::fromUtf8(u8"22大安");
    // January 2101 starts on a Saturday: the 1st is cell 6, outside the table.
    QTest::newRow("2101-01-01 has none") << 2101 << 1 << 6 << true << QStringLiteral("1");
}

void PrintCalendarsTest::rokuyoStandsOnTheDayNumbersLine() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, cell);
    QFETCH(bool, showRokuyo);
    QFETCH(QString, line);
    // The cell gets a text of its own, so that the last check can show that the 六曜 stays out of
    // the text's area.
    PrintedMonth printed = SampleMonth(year, month, {{cell, QString::fromUtf8(u8"予定")}});
    printed.showRokuyo = showRokuyo;
    const QString pdf = WritePdf(printed);
    QVERIFY(!pdf.isEmpty());

    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.DayNumberRect(cell))), line);
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TextRect(cell))), QString::fromUtf8(u8"予定"));
}

void PrintCalendarsTest::holidayNameStandsUnderTheDayNumber_data() {
    QTest::addColumn<bool>("markHolidays");
    QTest::addColumn<QString>("name");

    QTest::newRow("marked") << true << QString::fromUtf8(u8"憲法記念日");
    // The empty name adds nothing to the expected cell text, which becomes "3家族で出かける".
    QTest::newRow("not marked") << false << QString();
}

// May 2006 starts on a Monday: the 3rd, 憲法記念日, is cell 3, with a text of two lines.
void PrintCalendarsTest::holidayNameStandsUnderTheDayNumber() {
    QFETCH(bool, markHolidays);
    QFETCH(QString, name);
    const QString text = QString::fromUtf8(u8"家族で出かける");
    PrintedMonth printed = SampleMonth(2006, 5, {{3, text}});
    printed.markHolidays = markHolidays;
    const QString pdf = WritePdf(printed);
    QVERIFY(!pdf.isEmpty());

    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.DayNumberRect(3))), QStringLiteral("3"));
    if (markHolidays) {
        QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.HolidayNameRect(3))), name);
    }
    // Reading the whole cell checks order and completeness at once: number, name, text, with
    // nothing twice and nothing extra.
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.CellRect(3))), QStringLiteral("3") + name + text);
    // An ordinary day has no name.
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.CellRect(9))), QStringLiteral("9"));
}

void PrintCalendarsTest::holidayNameIsInTheHolidayRed() {
    PrintedMonth printed = SampleMonth(2006, 5, {});
    printed.markHolidays = true;
    const QString pdf = WritePdf(printed);
    QVERIFY(!pdf.isEmpty());
    // The same resolution goes to the raster and to InkColours(), which has to match a rectangle
    // in points to pixels: 72 points are 100 pixels here.
    constexpr int kDotsPerInch = 100;
    const QImage page = PdfRaster(pdf, kDotsPerInch);
    QVERIFY(!page.isNull());

    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    // The set must hold red and nothing else, so a single black stroke in the area would fail.
    // RGB_MASK removes the alpha byte that qRgb() sets: 0xffff0000 becomes 0x00ff0000.
    QCOMPARE(InkColours(page, layout.HolidayNameRect(3), kDotsPerInch),
             QSet<QRgb>{qRgb(255, 0, 0) & RGB_MASK});
}

// The class is declared in a .cpp file, so its moc output has to be included below the class.
QTEST_MAIN(PrintCalendarsTest)
#include "tst_printcalendars.moc"
