// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include "core/MonthGrid.h"
#include "core/Text.h"
#include "print/PrintLibrary.h"
#include "support/CalendarCells.h"
#include "support/FileContents.h"
#include "support/MenuReading.h"
#include "support/PdfPages.h"
#include "support/PrintedPages.h"
#include "support/ShownWindow.h"

// colours_data() has a column of this type, and Qt Test stores and fetches column values through
// their meta type.
Q_DECLARE_METATYPE(LocalDate)

// The printed month read back as a user sees it: the text copied out of the PDF, its fonts,
// the absence of pictures, the paper, and the colours of the page drawn on screen.
class PrintPageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void monthReadsBack_data();
    void monthReadsBack();
    void weekdaysCopyAsTheRealCharacters();
    void colours_data();
    void colours();
    void endlessTextStaysInItsCell();
    void printDialogPaper_data();
    void printDialogPaper();
    void cancelledPrintDialogPrintsNothing();
    void windowPrintsWhatItShows();

  private:
    // Shared by all tests of the class and removed with the test object. Tests keep apart by using
    // different file names in it.
    QTemporaryDir m_dir;
};

namespace {

using CellTexts = std::vector<std::pair<int, QString>>;

// 60 full-width characters, 120 bytes in the month file: more than one line of a cell holds.
QString LongText() {
    return QString::fromUtf8(
               u8"町内会の清掃活動と回覧板の受け渡し、午後は病院で定期検診を受けてから"
               u8"図書館へ本を返しに行き夕方には買い物")
        .left(60);
}

// Returns an empty string when rendering fails, after logging the reason. The caller chooses the
// file name, so one test's page does not replace another's.
QString WritePdf(const QTemporaryDir& dir, const PrintedMonth& month, const QString& name) {
    QString error;
    const std::optional<QByteArray> pdf = RenderMonthPdf(month, &error);
    if (!pdf) {
        qWarning() << error;
        return {};
    }
    const QString path = dir.filePath(name);
    WriteFile(path, *pdf);
    return path;
}

// The rows of a poppler report below its two heading lines.
QStringList ReportRows(const QString& report) {
    // Empty parts are dropped so that the final line break does not count as a row. mid(2) gives
    // an empty list for a report with only its headings, which is how "no pictures" is recognised.
    QStringList rows = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.mid(2);
}

// Answers the print dialog that opens next: printing to the PDF file, on the paper given (or on
// the dialog's own), and noting the dialog's title.
void AcceptPrintDialogSoon(const QString& pdf, QString* title,
                           const std::optional<QPageLayout>& paper = std::nullopt) {
    // Must be called before the dialog is opened, since opening it blocks the caller. The timer
    // then fires inside the dialog's own event loop. The title is written through the pointer, so
    // the caller's string has to live until then.
    QTimer::singleShot(0, [pdf, title, paper] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // With no print dialog in front the title stays empty, and the caller's comparison of
            // the title fails.
            return;
        }
        *title = dialog->windowTitle();
        // Output is sent to a file, so the test needs no printer and can read the page back.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        // Without a paper the printer keeps the layout with which the dialog opened, which is what
        // the default rows want to test.
        if (paper) {
            dialog->printer()->setPageLayout(*paper);
        }
        // done() closes the dialog with the accepted result directly, without going through
        // accept().
        dialog->done(QDialog::Accepted);
    });
}

}  // namespace

void PrintPageTest::initTestCase() {
    const QString missing = MissingPdfTools();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    QVERIFY(m_dir.isValid());
    UseBuiltPrintLibrary();
}

void PrintPageTest::monthReadsBack_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<CellTexts>("texts");
    QTest::addColumn<QString>("title");
    // May 2006 starts in cell 1, so cell and day are equal: cell 6 is Saturday the 6th. The long
    // text in cell 9 has to wrap.
    QTest::newRow("May 2006 from a Monday, a wrapped 120-byte text")
        << 2006 << 5
        << CellTexts{{2, QString::fromUtf8(u8"会議 10時")},
                     {6, QString::fromUtf8(u8"土曜の買い物")},
                     {9, LongText()},
                     {20, QString::fromUtf8(u8"歯医者")}}
        << QString::fromUtf8(u8"2006年 5月");
    // The 1st is in cell 0, so no cells are blank before it, and 28 days fill exactly four rows of
    // seven.
    QTest::newRow("February 2009 from a Sunday, 28 days in four rows")
        << 2009 << 2 << CellTexts{{0, QString::fromUtf8(u8"日曜日は月末の準備")}}
        << QString::fromUtf8(u8"2009年 2月");
    // The 1st is in cell 6, so the 31st is in cell 6 + 30 = 36, in the sixth row. The 30th beside
    // it holds Latin letters and digits among the Japanese text.
    QTest::newRow("July 2006 from a Saturday reaches the last cell")
        << 2006 << 7
        << CellTexts{{6, QString::fromUtf8(u8"海の家")},
                     {36, LongText()},
                     {35, QString::fromUtf8(u8"月末の締め ABC-123")}}
        << QString::fromUtf8(u8"2006年 7月");
    // 1 December 1999 is a Wednesday, cell 3, so cell 5 is the 3rd. The title has no blank before
    // a two-digit month.
    QTest::newRow("December 1999, two-digit month")
        << 1999 << 12 << CellTexts{{5, QString::fromUtf8(u8"大掃除")}}
        << QString::fromUtf8(u8"1999年12月");
}

void PrintPageTest::monthReadsBack() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(CellTexts, texts);
    QFETCH(QString, title);
    for (const auto& [cell, text] : texts) {
        // Guards the test data: a full-width character takes two bytes in this encoding and an
        // ASCII one takes one, so 「会議 10時」 has 4 + 1 + 2 + 2 = 9 bytes.
        QVERIFY(Cp932Length(text) <= 120);
    }
    // The row's name becomes the file name, so a name given in the data must not contain a slash.
    const QString pdf = WritePdf(m_dir, SampleMonth(year, month, texts), QTest::currentDataTag());
    QVERIFY(!pdf.isEmpty());

    const QString info = PdfInfo(pdf);
    // The line break after the 1 keeps a count such as 12 from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    // A4 on its side: 297 mm by 210 mm at 72 points to the inch.
    QVERIFY2(info.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +") + title + '\n')),
             qPrintable(info));

    const QStringList fonts = ReportRows(PdfFonts(pdf));
    // An empty list would pass the loop below without checking anything.
    QVERIFY(!fonts.isEmpty());
    for (const QString& row : fonts) {
        // name type encoding emb sub uni: embedded, with a map back to Unicode.
        QVERIFY2(row.contains(QRegularExpression(
                     QStringLiteral("^IPA(Gothic|Mincho) .* Identity-H +yes +(yes|no) +yes "))),
                 qPrintable(row));
    }
    // Text drawn as a picture could look right on paper and still not be copied, so the list of
    // pictures has to be empty.
    QVERIFY2(ReportRows(PdfImages(pdf)).isEmpty(), qPrintable(PdfImages(pdf)));

    const QString text = PdfText(pdf);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("                             ") + title) ||
                 std::any_of(lines.begin(), lines.end(),
                             [&title](const QString& line) { return line.trimmed() == title; }),
             qPrintable(text));
    // All seven weekday names must come out on one line, in order from Sunday, whatever the blanks
    // between them.
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [](const QString& line) {
                             return WithoutBlanks(line) == QString::fromUtf8(u8"日月火水木金土");
                         }),
             qPrintable(text));

    // The rectangles are worked out from the default page, so the checks hold only for a PDF
    // rendered on that same paper and margins.
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    const MonthLayout days = LayOutMonth(year, month);
    for (int day = 1; day <= days.days; ++day) {
        // CellOfDay() moves a day by the weekday of the 1st: in July 2006 the 1st is in cell 6 and
        // the 31st in cell 36.
        const int cell = CellOfDay(days, day);
        QCOMPARE(PdfTextIn(pdf, layout.DayNumberRect(cell)).trimmed(), QString::number(day));
    }
    // The cells before the 1st must have no number. July 2006 has six of them, February 2009 none,
    // so the loop does nothing there.
    for (int cell = 0; cell < days.firstWeekday; ++cell) {
        QCOMPARE(PdfTextIn(pdf, layout.DayNumberRect(cell)).trimmed(), QString());
    }
    for (const auto& [cell, expected] : texts) {
        const QString shown = PdfTextIn(pdf, layout.TextRect(cell));
        // Wrapping adds line breaks that the original text lacks, so both sides are compared
        // without blanks.
        QCOMPARE(WithoutBlanks(shown), WithoutBlanks(expected));
        if (expected == LongText()) {
            // A line break left after trimming lies inside the text, which shows that it took at
            // least two lines.
            QVERIFY2(shown.trimmed().count(QLatin1Char('\n')) >= 1, qPrintable(shown));
        }
    }
}

// Qt names each glyph in the PDF's text map by the lowest code point the font maps to it; fonts
// that also map the Kangxi radicals would copy 月 as ⽉.
void PrintPageTest::weekdaysCopyAsTheRealCharacters() {
    // The cell's text holds the seven weekday characters, which the header prints as well. Both
    // places go through the fonts' map back to Unicode.
    const QString pdf = WritePdf(
        m_dir, SampleMonth(2006, 5, {{3, QString::fromUtf8(u8"月日火水木金土")}}), "weekdays.pdf");
    QVERIFY(!pdf.isEmpty());
    const QString text = PdfText(pdf);
    for (const QChar c : QString::fromUtf8(u8"月日火水木金土")) {
        // Once from the header and once from the cell, so at least two of each. 月 may come up more
        // often, as the title has it too.
        QVERIFY2(text.count(c) >= 2, qPrintable(QString(c)));
    }
    for (const QChar c : text) {
        // The range covers the CJK radicals supplement and the Kangxi radicals: ⽉ is U+2F49 and is
        // rejected, while 月 is U+6708 and passes.
        QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF,
                 qPrintable(QStringLiteral("radical U+%1").arg(c.unicode(), 4, 16)));
    }
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, LayoutInPoints(DefaultPdfPage()).TextRect(3))),
             QString::fromUtf8(u8"月日火水木金土"));
}

void PrintPageTest::colours_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<LocalDate>("today");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("markHolidays");
    const LocalDate second{2006, 5, 2};
    QTest::newRow("today's number in today's colour")
        << 5 << second << 2 << QColor(255, 0, 255) << false;
    // 6 May 2006 is a Saturday and the next row's 7 May a Sunday. Both would have a colour of
    // their own, so these rows show that today's colour wins over the weekday's.
    QTest::newRow("today on a Saturday in today's colour, not blue")
        << 5 << LocalDate{2006, 5, 6} << 6 << QColor(255, 0, 255) << false;
    QTest::newRow("today on a Sunday in today's colour, not red")
        << 5 << LocalDate{2006, 5, 7} << 7 << QColor(255, 0, 255) << false;
    // June 2006 starts on a Thursday, cell 4, so cell 5 is the 2nd, a Friday. It shares its day
    // number with today but not the month.
    QTest::newRow("the same day of another month is black")
        << 6 << second << 5 << QColor(0, 0, 0) << false;
    // Cell 14 is the first column of the third row, as 14 = 2 × 7, and in May 2006 also the 14th.
    QTest::newRow("a Sunday is red") << 5 << second << 14 << QColor(255, 0, 0) << false;
    QTest::newRow("a Saturday is blue") << 5 << second << 13 << QColor(0, 0, 255) << false;
    QTest::newRow("a weekday is black") << 5 << second << 10 << QColor(0, 0, 0) << false;
    // 3 May 2006 is a Wednesday, so red can only come from the holiday mark. The next row takes
    // the same cell with the mark off.
    QTest::newRow("a holiday is red when holidays are marked")
        << 5 << second << 3 << QColor(255, 0, 0) << true;
    QTest::newRow("a holiday is black when they are not")
        << 5 << second << 3 << QColor(0, 0, 0) << false;
    // The three rules meet in an order: today, then holiday or weekday, then black.
    QTest::newRow("today's colour comes before a holiday's")
        << 5 << LocalDate{2006, 5, 3} << 3 << QColor(255, 0, 255) << true;
}

void PrintPageTest::colours() {
    QFETCH(int, month);
    QFETCH(LocalDate, today);
    QFETCH(int, cell);
    QFETCH(QColor, colour);
    QFETCH(bool, markHolidays);
    PrintedMonth printed = SampleMonth(2006, month, {});
    printed.today = today;
    printed.markHolidays = markHolidays;
    const QString pdf = WritePdf(m_dir, printed, QStringLiteral("colours.pdf"));
    QVERIFY(!pdf.isEmpty());
    // Used for drawing the page and again for finding a rectangle on it; the two values have to be
    // equal or the wrong pixels are read.
    constexpr int kDotsPerInch = 100;
    const QImage page = PdfRaster(pdf, kDotsPerInch);
    QVERIFY(!page.isNull());
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    // The number's area must hold one ink colour only. The alpha byte is masked off, so just red,
    // green and blue are compared.
    QCOMPARE(InkColours(page, layout.DayNumberRect(cell), kDotsPerInch),
             QSet<QRgb>{colour.rgb() & RGB_MASK});
    // The headers for Sunday and Saturday are checked in every row, so neither today's date nor
    // the holiday switch may change their colours.
    QCOMPARE(InkColours(page, layout.HeaderRect(0), kDotsPerInch),
             QSet<QRgb>{qRgb(255, 0, 0) & RGB_MASK});
    QCOMPARE(InkColours(page, layout.HeaderRect(6), kDotsPerInch),
             QSet<QRgb>{qRgb(0, 0, 255) & RGB_MASK});
}

// A damaged month file can hold a line of megabytes: the print ends, and the text is cut at the
// cell's edge instead of running over its neighbours.
void PrintPageTest::endlessTextStaysInItsCell() {
    // 200000 characters of three UTF-8 bytes each, about 600 kB in one cell, far more than its
    // area can show.
    const QString endless = QString::fromUtf8(u8"長").repeated(200000);
    // Cell 16 lies straight below cell 9, as 9 + 7 = 16, and has a text that the long one could
    // run into.
    const QString pdf =
        WritePdf(m_dir, SampleMonth(2006, 5, {{9, endless}, {16, QString::fromUtf8(u8"下の予定")}}),
                 "endless.pdf");
    QVERIFY(!pdf.isEmpty());
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    // U+9577 is 長. The text is cut, but a good part of it must still be printed.
    QVERIFY(WithoutBlanks(PdfTextIn(pdf, layout.TextRect(9))).count(QChar(0x9577)) > 20);
    // The whole cell is read, so one 長 from above would fail the comparison. Cell 10, checked
    // next, is the neighbour on the right and holds only its number.
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.CellRect(16))),
             QStringLiteral("16") + QString::fromUtf8(u8"下の予定"));
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.CellRect(10))), QStringLiteral("10"));
}

void PrintPageTest::printDialogPaper_data() {
    QTest::addColumn<bool>("choose");
    // Also the layout from which the test works out where to read. In the first row it is not
    // passed to the dialog, so the dialog's own page has to equal it.
    QTest::addColumn<QPageLayout>("paper");
    QTest::addColumn<QString>("size");
    QTest::newRow("A4 landscape as the dialog opens")
        << false << DefaultPdfPage() << QStringLiteral("842 x 595 pts (A4)");
    // 148 mm by 210 mm, upright: 420 by 595 points, half the area of the default A4 page.
    QTest::newRow("A5 portrait chosen")
        << true
        << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                       QPageLayout::Millimeter)
        << QStringLiteral("420 x 595 pts (A5)");
    // 11 by 8.5 inches at 72 points each: 792 by 612. This size differs from A4 in its proportions
    // too.
    QTest::newRow("Letter landscape chosen")
        << true
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter)
        << QStringLiteral("792 x 612 pts (letter)");
}

// The dialog's choices stand in the printer when it is accepted; the page follows them.
void PrintPageTest::printDialogPaper() {
    QFETCH(bool, choose);
    QFETCH(QPageLayout, paper);
    QFETCH(QString, size);
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    // All rows print to the same name, so the former row's file is removed; otherwise it could be
    // read in place of a page that was not printed.
    QFile::remove(pdf);
    QString title;
    // Set up before the call below, which returns only when the dialog has been closed.
    AcceptPrintDialogSoon(pdf, &title, choose ? std::optional(paper) : std::nullopt);
    QString error;
    const PrintedMonth month = SampleMonth(2006, 5, {{9, LongText()}});
    QCOMPARE(PrintMonthWithDialog(month, nullptr, QString::fromUtf8(u8"印刷"), &error),
             PrintOutcome::Printed);
    QCOMPARE(title, QString::fromUtf8(u8"印刷"));
    const QString info = PdfInfo(pdf);
    QVERIFY2(info.contains(size), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    QVERIFY2(ReportRows(PdfImages(pdf)).isEmpty(), qPrintable(PdfImages(pdf)));
    // The cells are worked out from the chosen paper, so the next checks show that the month was
    // laid out anew for it and not merely placed on another sheet.
    const MonthPageLayout layout = LayoutInPoints(paper);
    QCOMPARE(PdfTextIn(pdf, layout.DayNumberRect(30)).trimmed(), QStringLiteral("30"));
    // The long text has no blanks of its own, so only the page's side needs them removed.
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TextRect(9))), LongText());
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TitleRect())),
             WithoutBlanks(QString::fromUtf8(u8"2006年 5月")));
}

void PrintPageTest::cancelledPrintDialogPrintsNothing() {
    const QString pdf = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    // The lambda may hold the path by reference because it runs while the dialog is open, before
    // this function returns.
    QTimer::singleShot(0, [&pdf] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            // The file name is set before the dialog is rejected, so that a page printed in spite
            // of the cancel would land where the last check looks.
            dialog->printer()->setOutputFileName(pdf);
            dialog->reject();
        }
    });
    QString error;
    QCOMPARE(PrintMonthWithDialog(SampleMonth(2006, 5, {}), nullptr, QStringLiteral("x"), &error),
             PrintOutcome::Cancelled);
    QVERIFY(!QFile::exists(pdf));
}

// 「印刷(&P)...」 prints the texts the window shows, an unsaved one too, and the dialog's title
// says that they are not all saved.
void PrintPageTest::windowPrintsWhatItShows() {
    // Only cell 3, 3 May, has a saved text. The month file is the only file given to the window.
    QByteArrayList texts = Padded({});
    texts[3] = mb(u8"会議 10時");
    ShownCalendar cal({{QStringLiteral("FNo20065"), Lines(texts)}});
    QVERIFY(cal.Start());
    // Adds a text in cell 10 that exists only in the window, so the print has to take it from
    // there and not from the month file.
    Register(cal.dlg, cal.ui, 10, QString::fromUtf8(u8"未保存の予定"));
    const QString pdf = m_dir.filePath(QStringLiteral("window.pdf"));
    QString title;
    // No paper is given, so the page keeps the dialog's own layout, and the cells can be read with
    // the default page below.
    AcceptPrintDialogSoon(pdf, &title);
    QVERIFY(ChooseMenuItem(cal.dlg, u8"印刷(&P)..."));
    QCOMPARE(title, QString::fromUtf8(u8"印刷（保存していない変更を含みます）"));
    // A successful print shows no message box, unlike a saved PDF, which is confirmed with one.
    QCOMPARE(cal.ui.Boxes().size(), size_t{0});
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TextRect(3))),
             WithoutBlanks(QString::fromUtf8(u8"会議 10時")));
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TextRect(10))),
             QString::fromUtf8(u8"未保存の予定"));
    QCOMPARE(PdfTextIn(pdf, layout.DayNumberRect(2)).trimmed(), QStringLiteral("2"));
}

QTEST_MAIN(PrintPageTest)
#include "tst_printpage.moc"
