// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include "core/MonthGrid.h"
#include "core/Text.h"
#include "print/PdfCommand.h"
#include "support/CalendarCells.h"
#include "support/ChildProcess.h"
#include "support/FileContents.h"
#include "support/PdfPages.h"
#include "support/PrintedPages.h"
#include "tasks/ProcessSignals.h"

// `okurimo --pdf FILE [YEAR MONTH]` run as a process: this test program runs the command's
// function itself in a child, with today fixed, and the built program once without a display.
class PdfCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void writesTheMonth_data();
    void writesTheMonth();
    void coloursComeFromTheSettings_data();
    void coloursComeFromTheSettings();
    void fileIsTakenFromTheCallersFolder_data();
    void fileIsTakenFromTheCallersFolder();
    void badArguments_data();
    void badArguments();
    void dataFilesAreNeverWritten_data();
    void dataFilesAreNeverWritten();
    void failures_data();
    void failures();
    void programWritesWithoutADisplay();
    void programDoesNotLinkPrintSupport();

  private:
    // Replaced in init() before each data row; assigning the new folder destroys the old one,
    // which deletes it with all that the previous row wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The subfolder "data" in which the child runs. It lies one level below m_dir, so a PDF
    // written beside it can be told from one written into it.
    QString m_data;
};

namespace {

// Initialised before main(), so this also runs in each child that starts this program as the
// command, before an application object exists.
const QString kMissingTools = MissingPdfTools();

// The defaults remain when the child could not start, timed out or crashed: -1 matches none of the
// exit codes the tests expect, so such a run fails the comparison.
struct Run {
    int exitCode = -1;
    QByteArray errors;
};

// The command in the data folder, as the launcher starts it there; caller: OKURIMO_CALLER_DIR.
Run RunCommand(const QString& folder, const QStringList& arguments, const QString& caller = {},
               const QString& program = QCoreApplication::applicationFilePath(),
               const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment()) {
    QProcess child;
    child.setWorkingDirectory(folder);
    QProcessEnvironment environment = base;
    // A value inherited from the shell that runs the tests would redirect relative file names.
    // Without a caller the variable is absent, not set to an empty text.
    environment.remove(QStringLiteral("OKURIMO_CALLER_DIR"));
    if (!caller.isEmpty()) {
        environment.insert(QStringLiteral("OKURIMO_CALLER_DIR"), caller);
    }
    child.setProcessEnvironment(environment);
    // The list goes to the program without a shell, so an empty file name or the month " 5"
    // arrives as exactly that argument.
    child.start(program, QStringList{QStringLiteral("--pdf")} + arguments);
    Run run;
    // waitForFinished() is also false when the program could not be started. After the kill, the
    // second wait collects the child before the QProcess is destroyed.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.errors = child.readAllStandardError();
    return run;
}

// Standard error without the platform's notes (XDG_RUNTIME_DIR unset, for one).
QByteArrayList Messages(const QByteArray& errors) {
    QByteArrayList lines;
    for (const QByteArray& line : errors.split('\n')) {
        // Tests count these lines to check that a mistake is told once; the empty piece that
        // split() yields after the last line break is dropped here too.
        if (line.startsWith("okurimo: ")) {
            lines += line;
        }
    }
    return lines;
}

// In May 2006 cell n holds day n, so the texts belong to the 3rd and the 30th. Tests also compare
// the file with this result afterwards to see that printing left it unchanged.
QByteArray MayFile() {
    QByteArrayList texts = Padded({});
    texts[3] = mb(u8"会議 10時");
    texts[30] = mb(u8"月末の締め");
    return Lines(texts);
}

}  // namespace

void PdfCommandTest::initTestCase() {
    // A skip in initTestCase() skips the whole test class, so no later test has to check for the
    // tools that read the PDFs back.
    if (!kMissingTools.isEmpty()) {
        QSKIP(qPrintable(kMissingTools));
    }
}

// Runs before each data row, but after the test's _data function; rows therefore cannot use the
// folder's path.
void PdfCommandTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_data = m_dir->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(m_data));
    WriteFile(m_data + QStringLiteral("/FNo20065"), MayFile());
    // Two lines only: the missing third line leaves holidays unmarked, and
    // coloursComeFromTheSettings() overwrites the file where a row needs another setting.
    WriteFile(m_data + QStringLiteral("/setini"), "1\r\n2\r\n");
}

void PdfCommandTest::writesTheMonth_data() {
    QTest::addColumn<QStringList>("month");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("textCell");
    QTest::addColumn<QString>("text");
    // Cell 30 is checked here and cell 3 in the next row, so both texts of MayFile() are looked
    // for at their own places.
    QTest::newRow("today's month when none is given")
        << QStringList{} << QString::fromUtf8(u8"2006年 5月") << 30
        << QString::fromUtf8(u8"月末の締め");
    QTest::newRow("the month given")
        << QStringList{"2006", "5"} << QString::fromUtf8(u8"2006年 5月") << 3
        << QString::fromUtf8(u8"会議10時");
    // init() writes no file for December 1999; the command must still succeed with the title and
    // an empty cell, not report a read failure.
    QTest::newRow("a month without a file prints empty")
        << QStringList{"1999", "12"} << QString::fromUtf8(u8"1999年12月") << 3 << QString();
    QTest::newRow("a zero before the month")
        << QStringList{"2006", "05"} << QString::fromUtf8(u8"2006年 5月") << 3
        << QString::fromUtf8(u8"会議10時");
}

void PdfCommandTest::writesTheMonth() {
    QFETCH(QStringList, month);
    QFETCH(QString, title);
    QFETCH(int, textCell);
    QFETCH(QString, text);
    // No caller folder is passed, so the relative name ends up in the working folder, m_data.
    const Run run = RunCommand(m_data, QStringList{QStringLiteral("out.pdf")} + month);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Messages(run.errors), QByteArrayList{});
    const QString pdf = m_data + QStringLiteral("/out.pdf");
    // A4 landscape: 297 mm / 25.4 * 72 is 841.9 points and 210 mm gives 595.3, which round to 842
    // x 595.
    QVERIFY(PdfInfo(pdf).contains(QStringLiteral("842 x 595 pts (A4)")));
    const MonthPageLayout layout = LayoutInPoints(DefaultPdfPage());
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TitleRect())), WithoutBlanks(title));
    // Only the extracted text is stripped, so the column must hold its text without blanks: the
    // file's "会議 10時" is expected as "会議10時".
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, layout.TextRect(textCell))), text);
    QCOMPARE(Contents(m_data + QStringLiteral("/FNo20065")), MayFile());
}

void PdfCommandTest::coloursComeFromTheSettings_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRgb>("colour");
    // Depends on the date that main() fixes in the child, 2 May 2006; with another day this cell
    // would not be today's.
    QTest::newRow("today (the 2nd) in today's colour, code 2: light blue")
        << QByteArray("1\r\n2\r\n") << 2 << qRgb(0, 255, 255);
    QTest::newRow("a holiday (the 3rd) red when the third line marks holidays")
        << QByteArray("1\r\n2\r\n1\r\n") << 3 << qRgb(255, 0, 0);
    QTest::newRow("a holiday black when it does not")
        << QByteArray("1\r\n2\r\n") << 3 << qRgb(0, 0, 0);
}

void PdfCommandTest::coloursComeFromTheSettings() {
    QFETCH(QByteArray, settings);
    QFETCH(int, cell);
    QFETCH(QRgb, colour);
    WriteFile(m_data + QStringLiteral("/setini"), settings);
    // Without a year and month the child prints the month of its fixed date, so both tested cells
    // are in May 2006.
    QCOMPARE(RunCommand(m_data, {QStringLiteral("out.pdf")}).exitCode, 0);
    // The same resolution must go to PdfRaster() and InkColours(), since the cell's rectangle is
    // in points: at 100 dots per inch, 842 points are about 1169 pixels.
    constexpr int kDotsPerInch = 100;
    const QImage page = PdfRaster(m_data + QStringLiteral("/out.pdf"), kDotsPerInch);
    const QSet<QRgb> ink =
        InkColours(page, LayoutInPoints(DefaultPdfPage()).DayNumberRect(cell), kDotsPerInch);
    // qRgb() sets the alpha byte, which the mask clears: light blue 0xFF00FFFF becomes 0x0000FFFF.
    // Comparing whole sets means that a second colour in the day number fails the test, as does an
    // empty cell.
    QCOMPARE(ink, QSet<QRgb>{colour & RGB_MASK});
}

void PdfCommandTest::fileIsTakenFromTheCallersFolder_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("caller");
    QTest::addColumn<QString>("written");
    QTest::newRow("relative to OKURIMO_CALLER_DIR")
        << QStringLiteral("sub/may.pdf") << true << QStringLiteral("caller/sub/may.pdf");
    QTest::newRow("relative to the current folder without it")
        << QStringLiteral("may.pdf") << false << QStringLiteral("data/may.pdf");
    // The caller's folder is set here as well, to show that it does not change an absolute path.
    // ABSOLUTE stands for the temporary folder, which does not exist yet when the rows are built.
    QTest::newRow("an absolute path as it is")
        << QStringLiteral("ABSOLUTE/elsewhere.pdf") << true << QStringLiteral("elsewhere.pdf");
}

void PdfCommandTest::fileIsTakenFromTheCallersFolder() {
    QFETCH(QString, file);
    QFETCH(bool, caller);
    QFETCH(QString, written);
    const QString callerFolder = m_dir->filePath(QStringLiteral("caller"));
    QVERIFY(QDir().mkpath(callerFolder + QStringLiteral("/sub")));
    file.replace(QStringLiteral("ABSOLUTE"), m_dir->path());
    const Run run = RunCommand(m_data, {file, QStringLiteral("2006"), QStringLiteral("5")},
                               caller ? callerFolder : QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(Contents(m_dir->filePath(written)).startsWith("%PDF-"));
    // entryList() does not descend into subfolders, so each possible place is listed by itself.
    // One PDF in total means that no second copy went to the folder that was not asked for.
    const QStringList pdfs = QDir(m_dir->path()).entryList({QStringLiteral("*.pdf")}) +
                             QDir(m_data).entryList({QStringLiteral("*.pdf")}) +
                             QDir(callerFolder).entryList({QStringLiteral("*.pdf")}) +
                             QDir(callerFolder + "/sub").entryList({QStringLiteral("*.pdf")});
    QCOMPARE(pdfs.size(), 1);
}

// Wrong arguments end with exit code 2, while a correct command that cannot do its work ends with
// 1, as failures() expects.
void PdfCommandTest::badArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QStringList{};
    QTest::newRow("an empty file name") << QStringList{QString(), "2006", "5"};
    QTest::newRow("a year without a month") << QStringList{"out.pdf", "2006"};
    QTest::newRow("one argument too many") << QStringList{"out.pdf", "2006", "5", "1"};
    QTest::newRow("month 13") << QStringList{"out.pdf", "2006", "13"};
    QTest::newRow("month 0") << QStringList{"out.pdf", "2006", "0"};
    QTest::newRow("year 10000") << QStringList{"out.pdf", "10000", "5"};
    QTest::newRow("a negative year") << QStringList{"out.pdf", "-1", "5"};
    QTest::newRow("a year with letters") << QStringList{"out.pdf", "20x6", "5"};
    QTest::newRow("a month with a blank") << QStringList{"out.pdf", "2006", " 5"};
    QTest::newRow("an empty month") << QStringList{"out.pdf", "2006", QString()};
    // Too large for a 32-bit int, so it must be refused and not wrap round to some valid month.
    QTest::newRow("a month of many digits") << QStringList{"out.pdf", "2006", "99999999999999"};
}

void PdfCommandTest::badArguments() {
    QFETCH(QStringList, arguments);
    const Run run = RunCommand(m_data, arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(Messages(run.errors).size(), 1);
    QCOMPARE(QDir(m_data).entryList({QStringLiteral("*.pdf")}), QStringList{});
}

void PdfCommandTest::dataFilesAreNeverWritten_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("the month file") << QStringLiteral("FNo20065");
    QTest::newRow("the colour settings") << QStringLiteral("setini");
    // The window would read it as July 2007.
    QTest::newRow("a month that has no file yet") << QStringLiteral("FNo20071");
    QTest::newRow("the folder's lock") << QStringLiteral(".okurimo.lock");
}

// "--pdf FNo20065" would put a PDF where the month's texts are.
void PdfCommandTest::dataFilesAreNeverWritten() {
    QFETCH(QString, file);
    const QString path = m_data + QLatin1Char('/') + file;
    // Two of the rows name files that init() does not create. For those the refused command must
    // not leave even an empty file behind, so existence is compared as well as the contents.
    const bool existed = QFileInfo::exists(path);
    const QByteArray before = Contents(path);
    const Run run = RunCommand(m_data, {file, QStringLiteral("2006"), QStringLiteral("5")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(Messages(run.errors).size(), 1);
    QCOMPARE(QFileInfo::exists(path), existed);
    QCOMPARE(Contents(path), before);
}

// Each setUp is shell text that runs in the data folder just before the command, in the same
// shell, so a variable or a limit set there applies to the command.
void PdfCommandTest::failures_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("a missing folder")
        << QStringLiteral("FILE=missing/out.pdf") << QByteArray("(cannot write the PDF)");
    QTest::newRow("a folder where the file would go")
        << QStringLiteral("mkdir out.pdf") << QByteArray("(cannot write the PDF)");
    // By default the signal sent at the limit would end the child without a message; main() calls
    // IgnoreFileSizeSignal() first, so the write fails and can be reported.
    QTest::newRow("a file size limit keeps the former file whole")
        << QStringLiteral("printf former > out.pdf; ulimit -f 4")
        << QByteArray("(cannot write the PDF)");
    QTest::newRow("a month file that is a folder")
        << QStringLiteral("rm FNo20065 && mkdir FNo20065")
        << QByteArray("(cannot read the month file)");
    QTest::newRow("a month file above the size limit")
        << QStringLiteral("truncate -s 17M FNo20065") << QByteArray("(cannot read the month file)");
}

// The former file stays as it was, no temporary file is left, and one line says why.
void PdfCommandTest::failures() {
    QFETCH(QString, setUp);
    QFETCH(QByteArray, message);
    // For the second row this becomes "FILE=out.pdf; mkdir out.pdf || exit 77", then the command
    // on its own line. A row that sets FILE overrides the default because it comes later. A last
    // set-up step that fails ends the script before the command runs.
    const ChildResult result = RunScript(
        {}, QStringLiteral("FILE=out.pdf; %1 || exit 77\n\"$0\" --pdf \"$FILE\" 2006 5").arg(setUp),
        m_data);
    QVERIFY(result.finished);
    if (result.exitCode == kMechanismMissing) {
        QSKIP("the fault could not be set up");
    }
    QCOMPARE(result.exitCode, 1);
    const QByteArrayList messages = Messages(result.errors);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(message), messages.first().constData());
    const QFileInfo out(m_data + QStringLiteral("/out.pdf"));
    // No file where none was before, the folder made by mkdir, or the former contents: a partly
    // written PDF fits none of these.
    QVERIFY(!out.exists() || out.isDir() || Contents(out.filePath()) == "former");
    // Hidden entries are included, so a leftover temporary or lock file whose name starts with a
    // dot is found too.
    QStringList left =
        QDir(m_data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("out.pdf"));
    // entryList() sorts by name, which gives this order. FNo20065 is listed even when the set-up
    // turned it into a folder, and a newly created "missing" folder would fail here.
    QCOMPARE(left, QStringList({QStringLiteral("FNo20065"), QStringLiteral("setini")}));
}

// The built program, with no display and a platform that would need one: the command makes
// its own offscreen application and finds the print library beside itself.
void PdfCommandTest::programWritesWithoutADisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The month is given because the date is fixed only in this program's main(), not in the built
    // one. The caller's folder is m_dir, so the PDF lands beside the data folder.
    const Run run = RunCommand(m_data, {QStringLiteral("may.pdf"), "2006", "5"}, m_dir->path(),
                               QStringLiteral(OKURIMO_EXECUTABLE), environment);
    QCOMPARE(run.exitCode, 0);
    const QString pdf = m_dir->filePath(QStringLiteral("may.pdf"));
    QCOMPARE(WithoutBlanks(PdfTextIn(pdf, LayoutInPoints(DefaultPdfPage()).TextRect(3))),
             QString::fromUtf8(u8"会議10時"));
    // The same environment with the month left out: the built program must report wrong arguments
    // with 2 and not fail over the display.
    const Run bad = RunCommand(m_data, {QStringLiteral("may.pdf"), "2006"}, m_dir->path(),
                               QStringLiteral(OKURIMO_EXECUTABLE), environment);
    QCOMPARE(bad.exitCode, 2);
}

void PdfCommandTest::programDoesNotLinkPrintSupport() {
    QProcess readelf;
    // Prints the dynamic section, whose NEEDED entries name the libraries loaded at every start of
    // the program.
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QStringLiteral(OKURIMO_EXECUTABLE)});
    QVERIFY(readelf.waitForFinished(60000));
    const QByteArray needed = readelf.readAllStandardOutput();
    // Guards the next check: if readelf printed nothing, the absence of PrintSupport would prove
    // nothing.
    QVERIFY(needed.contains("libQt6Widgets"));
    QVERIFY(!needed.contains("PrintSupport"));
}

// `tst_pdfcommand --pdf …` is the command itself, with today fixed at 2 May 2006.
int main(int argc, char** argv) {
    // Decided before the QApplication below is made, since the command creates its own and a
    // process can have only one; QTest would not know the option either.
    if (argc > 1 && std::strcmp(argv[1], "--pdf") == 0) {
        // As the program's own main does before any task.
        IgnoreFileSizeSignal();
        // The rows that give no month and the one for today's colour rely on this date; changing
        // it means changing them and MayFile().
        SetFixedLocalDate(LocalDate{2006, 5, 2});
        UseBuiltPrintLibrary();
        return RunPdfCommand(argc, argv);
    }
    QApplication application(argc, argv);
    PdfCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdfcommand.moc"
