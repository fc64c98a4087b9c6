// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "core/ChangeTracking.h"
#include "core/Text.h"
#include "feature/FeatureLibrary.h"
#include "print/PdfPathChooser.h"
#include "support/CalendarCells.h"
#include "support/FileContents.h"
#include "support/MenuReading.h"
#include "support/PdfPages.h"
#include "support/PrintedPages.h"
#include "support/ShownWindow.h"

// The window menu's 「PDF に保存(&F)...」 from the calendar window: the file dialog (answered
// here through its test seam), the question before a file is replaced, the PDF of what the
// window shows, and the print library left unloaded until then. This test does not link Qt
// Print Support, so that it sees when the library brings it in.
class PrintMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    // Qt Test calls this after each test function and each data row, also when a check has failed
    // and left the function early.
    void cleanup();
    void menuOffersPrintAndPdf();
    void savePdf_data();
    void savePdf();
    void unsavedTextsArePrintedAndNamedInTheTitle();
    void coloursComeFromTheSettings();
    void missingPrintLibraryIsReported();
    void brokenPrintLibraryIsReported();
    void printLibraryIsLoadedOnFirstUse();
};

namespace {

// Linux lists the files mapped into the process in /proc/self/maps. A part of the file name is
// enough for a match, so version suffixes do not matter.
bool Mapped(const char* library) {
    return Contents(QStringLiteral("/proc/self/maps")).contains(library);
}

// The month file of May 2006 with texts on the 3rd and the 20th.
ShownCalendar::Files MayFiles(const QByteArray& settings = "1\r\n1\r\n") {
    // The list is indexed by cell. May 2006 starts on a Monday, cell 1, so in this month the cell
    // number equals the day: index 3 is the 3rd and index 20 the 20th.
    QByteArrayList texts = Padded({});
    texts[3] = mb(u8"会議 10時");
    texts[20] = mb(u8"歯医者");
    // The file name joins year and month without padding: 2006 and 5 give FNo20065. The default
    // settings have two lines; only the colour test passes a third.
    return {{QStringLiteral("FNo20065"), Lines(texts)}, {QStringLiteral("setini"), settings}};
}

// What the file dialog was asked and answers.
struct Chooser {
    // An empty answer stands for a cancelled file dialog.
    QString answer;
    QString title;
    QString suggested;
    int asked = 0;

    void Install() {
        // The lambda keeps a pointer to this object, so a Chooser must stay where it is, neither
        // copied nor moved, for as long as a menu item may ask for a path.
        SetPdfPathChooser([this](QWidget*, const QString& shownTitle, const QString& path) {
            ++asked;
            title = shownTitle;
            suggested = path;
            return answer;
        });
    }
};

// The message texts are kept as byte arrays because BoxTexts() returns such a list, and they are
// compared byte for byte, blanks and line breaks included.
const QByteArray kSaved = mb(u8"PDF に保存しました。");
const QByteArray kReplace = mb(u8" 同じ名前のファイルがあります。\n\n   上書きしますか？");
const QByteArray kFailed = mb(u8"PDF ファイルを保存出来ません。");
const QByteArray kDataFile =
    mb(u8"予定のデータファイルには書き出せません。別の名前を指定してください。");

}  // namespace

// Start-up reaches the first window without the print library or Qt Print Support.
void PrintMenuTest::initTestCase() {
    UseBuiltPrintLibrary();
    {
        // The check belongs here because initTestCase() runs before the tests that load the
        // library; after those the process may well have it mapped. The block closes the window
        // before they start.
        ShownCalendar cal(MayFiles());
        QVERIFY(cal.Start());
        QVERIFY(!Mapped("libokurimo_print"));
        QVERIFY(!Mapped("libQt6PrintSupport"));
    }
}

void PrintMenuTest::cleanup() {
    // Takes out the test's chooser, whose lambda points at a local object that is gone once the
    // test function has returned.
    SetPdfPathChooser({});
    // Two tests point the library folder at their window's own data folder. This sets the built
    // library again for the next test, even if one of them stopped early.
    UseBuiltPrintLibrary();
}

// Both items follow the About item, and the menu's mnemonic chooses them.
void PrintMenuTest::menuOffersPrintAndPdf() {
    ShownCalendar cal(MayFiles(), LocalDate{2006, 5, 2}, ShownCalendar::Role::MainWindow);
    QVERIFY(cal.Start());
    QApplication::setActiveWindow(cal.dlg.Window());
    // The menu is opened by a key stroke, so the test waits until the window is the active one.
    QVERIFY(QTest::qWaitForWindowActive(cal.dlg.Window()));
    // The answer stays empty, so choosing the PDF item counts as asked but ends like a cancelled
    // dialog.
    Chooser chooser;
    chooser.Install();
    // ReadMenu() gets the action that opens the menu, Alt+Space, and the key to press in it. F is
    // the mnemonic in 「PDF に保存(&F)...」, and the count checked at the end shows that it reached
    // that item.
    const QStringList items = MenuTexts(ReadMenu(
        [&cal] { QTest::keyClick(cal.dlg.Window(), Qt::Key_Space, Qt::AltModifier); }, Qt::Key_F));
    const qsizetype print = items.indexOf(QString::fromUtf8(u8"印刷(&P)..."));
    // indexOf() gives -1 for a text that is not found, so a missing print item fails here too: -1
    // is greater than no index.
    QVERIFY2(print > items.indexOf(QString::fromUtf8(u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)...")),
             qPrintable(items.join(QLatin1Char('|'))));
    // value() returns an empty string past the end of the list, so a missing item becomes a failed
    // comparison and not an access out of range.
    QCOMPARE(items.value(print + 1), QString::fromUtf8(u8"PDF に保存(&F)..."));
    QCOMPARE(chooser.asked, 1);
}

void PrintMenuTest::savePdf_data() {
    // A path relative to the window's data folder; empty for a cancelled dialog.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("former");  // null: no file there; "<dir>": a folder
    // Replies queued for the message boxes, in the order in which the boxes open.
    QTest::addColumn<QList<int>>("answers");
    // The texts of all boxes expected, in order. An empty list means that the user sees no
    // message.
    QTest::addColumn<QByteArrayList>("boxes");
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file is written") << QStringLiteral("may.pdf") << QByteArray()
                                           << QList<int>{} << QByteArrayList{kSaved} << true;
    QTest::newRow("an existing file is replaced after Yes")
        << QStringLiteral("may.pdf") << QByteArray("former") << QList<int>{IDYES}
        << QByteArrayList{kReplace, kSaved} << true;
    QTest::newRow("an existing file is kept after No")
        << QStringLiteral("may.pdf") << QByteArray("former") << QList<int>{IDNO}
        << QByteArrayList{kReplace} << false;
    QTest::newRow("a cancelled file dialog writes nothing")
        << QString() << QByteArray() << QList<int>{} << QByteArrayList{} << false;
    QTest::newRow("a missing folder is reported")
        << QStringLiteral("missing/may.pdf") << QByteArray() << QList<int>{}
        << QByteArrayList{kFailed} << false;
    // Yes is queued although the question must not come up: the only box expected is the refusal,
    // so an offer to replace the phrase file would fail the row.
    QTest::newRow("the phrase file is refused and kept")
        << QStringLiteral("listbox.txt") << mb(u8"会議\r\n") << QList<int>{IDYES}
        << QByteArrayList{kDataFile} << false;
    // The folder counts as something of the same name, so the question comes first, and the
    // failure is reported only after Yes.
    QTest::newRow("a folder of the name is reported and kept")
        << QStringLiteral("may.pdf") << QByteArray("<dir>") << QList<int>{IDYES}
        << QByteArrayList{kReplace, kFailed} << false;
}

void PrintMenuTest::savePdf() {
    QFETCH(QString, target);
    QFETCH(QByteArray, former);
    QFETCH(QList<int>, answers);
    QFETCH(QByteArrayList, boxes);
    QFETCH(bool, written);
    ShownCalendar cal(MayFiles());
    QVERIFY(cal.Start());
    // An empty target stays empty; passed through filePath() it would turn into the data folder's
    // own path and no longer mean a cancelled dialog.
    const QString path = target.isEmpty() ? QString() : QDir(cal.env.Path()).filePath(target);
    if (former == "<dir>") {
        QVERIFY(QDir().mkdir(path));
    } else if (!former.isNull()) {
        WriteFile(path, former);
    }
    Chooser chooser;
    chooser.answer = path;
    chooser.Install();
    for (const int answer : answers) {
        // The replies must be queued before the menu item is chosen, because the boxes open and
        // close while that call is still running.
        cal.ui.AnswerNext(answer);
    }
    // The month file's bytes are noted first, to show below that saving a PDF leaves the saved
    // month alone.
    const QByteArray monthFile = cal.env.ReadFile(QStringLiteral("FNo20065"));
    const auto files = [&cal] {
        // Hidden files are listed too, so that a temporary file whose name starts with a dot would
        // be noticed.
        return QDir(cal.env.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Taken after the former file or folder is in place, so the list differs afterwards only by
    // what the save itself creates.
    QStringList expectedFiles = files();

    QVERIFY(ChooseMenuItem(cal.dlg, u8"PDF に保存(&F)..."));

    QCOMPARE(chooser.asked, 1);
    QCOMPARE(cal.ui.BoxTexts(), boxes);
    QCOMPARE(cal.env.ReadFile(QStringLiteral("FNo20065")), monthFile);
    if (!written) {
        if (former == "<dir>") {
            QVERIFY(QFileInfo(path).isDir());
        } else if (!path.isEmpty()) {
            // Contents() is expected to give "<unreadable>" for a path without a file, which shows
            // that the failed save created nothing there.
            QCOMPARE(Contents(path), former.isNull() ? QByteArray("<unreadable>") : former);
        }
        // No temporary file is left behind either.
        QCOMPARE(files(), expectedFiles);
        return;
    }
    // A PDF file starts with these bytes. This check needs no outside tool, so it also runs where
    // the page cannot be read back.
    QVERIFY(Contents(path).startsWith("%PDF-"));
    // Only a new file makes the list longer; a replaced one was in it already. The name is sorted
    // in because entryList() returns its names in order.
    if (former.isNull()) {
        expectedFiles << target;
        expectedFiles.sort();
    }
    QCOMPARE(files(), expectedFiles);
    const QString missing = MissingPdfTools();
    if (!missing.isEmpty()) {
        // The skip comes this late on purpose of order: the boxes, the folder's files and the
        // month file have been checked by now, and only the page's text needs the tools.
        QSKIP(qPrintable(missing));
    }
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    QCOMPARE(WithoutBlanks(PdfTextIn(path, layout.TextRect(3))),
             WithoutBlanks(QString::fromUtf8(u8"会議 10時")));
    QCOMPARE(WithoutBlanks(PdfTextIn(path, layout.TextRect(20))), QString::fromUtf8(u8"歯医者"));
}

// The page holds the texts the window shows, saved or not; the dialog says so.
void PrintMenuTest::unsavedTextsArePrintedAndNamedInTheTitle() {
    ShownCalendar cal(MayFiles());
    QVERIFY(cal.Start());
    Chooser chooser;
    // Both saves go to this path. The first creates the file, so the second one has to ask before
    // it replaces it.
    chooser.answer = QDir(cal.env.Path()).filePath(QStringLiteral("may.pdf"));
    chooser.Install();
    QVERIFY(ChooseMenuItem(cal.dlg, u8"PDF に保存(&F)..."));
    QCOMPARE(chooser.title, QString::fromUtf8(u8"PDF に保存"));
    // The suggested name pads the month to two digits, 05, unlike the month file's name. Only the
    // end is compared, since the folder before it varies.
    QVERIFY2(chooser.suggested.endsWith(QString::fromUtf8(u8"/予定表_2006年05月.pdf")),
             qPrintable(chooser.suggested));

    // The text goes into cell 10, the 10th, and is not saved, which the next check confirms before
    // the title is tested.
    Register(cal.dlg, cal.ui, 10, QString::fromUtf8(u8"未保存の予定"));
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    // Drops the boxes so far, among them the first save's message, so that the comparison below
    // sees only those of the second save.
    cal.ui.ClearBoxes();
    cal.ui.AnswerNext(IDYES);
    QVERIFY(ChooseMenuItem(cal.dlg, u8"PDF に保存(&F)..."));
    QCOMPARE(chooser.title, QString::fromUtf8(u8"PDF に保存（保存していない変更を含みます）"));
    QCOMPARE(cal.ui.BoxTexts(), QByteArrayList({kReplace, kSaved}));
    // Still set after the save: writing the PDF must not count as saving the month.
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    const QString missing = MissingPdfTools();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    QCOMPARE(WithoutBlanks(PdfTextIn(chooser.answer, layout.TextRect(10))),
             QString::fromUtf8(u8"未保存の予定"));
    QCOMPARE(WithoutBlanks(PdfTextIn(chooser.answer, layout.TextRect(20))),
             QString::fromUtf8(u8"歯医者"));
}

// Today's number is printed in the colour chosen in the settings (code 2, light blue), and the
// holidays are marked as the settings' third line asks (3 May, Constitution Day, red).
void PrintMenuTest::coloursComeFromTheSettings() {
    const QString missing = MissingPdfTools();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    // The second settings line is 2 here and 1 in the default, and the third line is added. 12 May
    // 2006 is a Friday and no holiday, so its colour can only come from being today.
    ShownCalendar cal(MayFiles("3\r\n2\r\n1\r\n"), LocalDate{2006, 5, 12});
    QVERIFY(cal.Start());
    Chooser chooser;
    chooser.answer = QDir(cal.env.Path()).filePath(QStringLiteral("may.pdf"));
    chooser.Install();
    QVERIFY(ChooseMenuItem(cal.dlg, u8"PDF に保存(&F)..."));
    constexpr int kDotsPerInch = 100;
    const QImage page = PdfRaster(chooser.answer, kDotsPerInch);
    QVERIFY(!page.isNull());
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    // The layout counts cells from 0 and TodayCell() from 1, hence the subtraction: 12 May is cell
    // 12 of the layout.
    QCOMPARE(InkColours(page, layout.DayNumberRect(cal.dlg.TodayCell() - 1), kDotsPerInch),
             QSet<QRgb>{qRgb(0, 255, 255) & RGB_MASK});
    QCOMPARE(InkColours(page, layout.DayNumberRect(3), kDotsPerInch),
             QSet<QRgb>{qRgb(255, 0, 0) & RGB_MASK});
}

void PrintMenuTest::missingPrintLibraryIsReported() {
    ShownCalendar cal(MayFiles());
    QVERIFY(cal.Start());
    // The window's data folder exists but holds no such library. The folder is changed after
    // start-up, because the library is looked for only when a menu item needs it.
    SetFeatureLibraryFolder(QFile::encodeName(cal.env.Path()));
    Chooser chooser;
    chooser.answer = QDir(cal.env.Path()).filePath(QStringLiteral("may.pdf"));
    chooser.Install();
    // Each message names the module's file and why it could not be loaded.
    const QByteArray reason = "\n\n" + QFile::encodeName(cal.env.Path()) +
                              "/libokurimo_print.so: no such file (the program was built or "
                              "installed without it)";
    QVERIFY(ChooseMenuItem(cal.dlg, u8"PDF に保存(&F)..."));
    QCOMPARE(cal.ui.BoxTexts(), QByteArrayList{kFailed + reason});
    // The chooser has given a path, but without the library no file may appear there.
    QVERIFY(!QFile::exists(chooser.answer));
    cal.ui.ClearBoxes();
    // The print item needs the same library, so it must give the same reason after its own first
    // sentence.
    QVERIFY(ChooseMenuItem(cal.dlg, u8"印刷(&P)..."));
    QCOMPARE(cal.ui.BoxTexts(), QByteArrayList{mb(u8"印刷出来ませんでした。") + reason});
}

// A file that is there but not a loadable module: the loader's own reason is shown.
void PrintMenuTest::brokenPrintLibraryIsReported() {
    ShownCalendar cal(MayFiles());
    QVERIFY(cal.Start());
    // The file has 13 bytes, less than an ELF header, so the name is found but loading fails.
    cal.env.WriteFile(QStringLiteral("libokurimo_print.so"), "not a library");
    SetFeatureLibraryFolder(QFile::encodeName(cal.env.Path()));
    QVERIFY(ChooseMenuItem(cal.dlg, u8"印刷(&P)..."));
    const QByteArrayList boxes = cal.ui.BoxTexts();
    // The size is checked first because constFirst() must not be called on an empty list.
    QCOMPARE(boxes.size(), 1);
    const QByteArray file = QFile::encodeName(cal.env.Path()) + "/libokurimo_print.so";
    QVERIFY2(boxes.constFirst().startsWith(mb(u8"印刷出来ませんでした。") + "\n\n" + file + ": "),
             boxes.constFirst().constData());
    // The wording after the file name is the system loader's own, so either of two known messages
    // is accepted.
    QVERIFY2(boxes.constFirst().contains("file too short") ||
                 boxes.constFirst().contains("invalid ELF header"),
             boxes.constFirst().constData());
}

// The counterpart of the check in initTestCase(). It saves a PDF itself, so it also holds when it
// is the only test run.
void PrintMenuTest::printLibraryIsLoadedOnFirstUse() {
    ShownCalendar cal(MayFiles());
    QVERIFY(cal.Start());
    Chooser chooser;
    chooser.answer = QDir(cal.env.Path()).filePath(QStringLiteral("may.pdf"));
    chooser.Install();
    QVERIFY(ChooseMenuItem(cal.dlg, u8"PDF に保存(&F)..."));
    QCOMPARE(cal.ui.BoxTexts(), QByteArrayList{kSaved});
    QVERIFY(Mapped("libokurimo_print"));
    QVERIFY(Mapped("libQt6PrintSupport"));
}

QTEST_MAIN(PrintMenuTest)
#include "tst_printmenu.moc"
