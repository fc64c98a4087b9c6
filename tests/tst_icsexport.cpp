// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/CalendarId.h"
#include "core/MonthFileFormat.h"
#include "core/Text.h"
#include "support/FileContents.h"
#include "support/MenuReading.h"
#include "support/ShownWindow.h"

namespace {

// Runs the iCalendar export from outside and from inside. The command-line tests start the program
// named by OKURIMO_PROGRAM in a temporary folder and judge its exit status, its messages and the
// file or output it wrote; the last two tests choose menu items in a shown calendar and answer the
// Qt dialogs that open. Most work on the folder WriteSampleFolder fills, which gives five events:
// three in May 2006, one in December 2006 and one in January 2001. A change to those samples
// therefore changes the counts and dates expected further down.
constexpr char kPython[] = "/usr/bin/python3";

// What one run of the program left behind. A status of -1 means that it did not start or did not
// finish in time, which matches none of the statuses the tests expect.
struct Run {
    int status = -1;
    QByteArray output;
    QString errors;
};

// Runs the export with the data folder as its current folder. callerDir stands for the folder the
// command was typed in; when it is empty, the variable is not added to the environment.
Run Export(const QString& folder, const QStringList& arguments, const QString& callerDir = {}) {
    QProcess program;
    program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!callerDir.isEmpty()) {
        environment.insert(QStringLiteral("OKURIMO_CALLER_DIR"), callerDir);
    }
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("OKURIMO_PROGRAM"),
                  QStringList{QStringLiteral("--export-ics")} + arguments);
    // Also false when the program could not be started, for example with OKURIMO_PROGRAM unset.
    // The empty Run then fails the caller's check of the status.
    if (!program.waitForFinished(60000)) {
        return {};
    }
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

// A folder with the cases an independent reader must see as written: a text with every
// character TEXT escapes, a text long enough to fold with Japanese at the fold, the last day of
// a year, a cut Shift-JIS character and a file whose name reads two ways.
void WriteSampleFolder(const QString& folder) {
    std::array<QByteArray, kGridCells> may;  // May 2006 starts on a Monday: day d in cell d
    // The first four bytes are 会議 in Shift-JIS. The comma, the semicolon and the backslash after
    // them have a meaning in iCalendar text and must come back unchanged.
    may[2] = "\x89\xef\x8b\x63, 10:00; C:\\work";
    QByteArray longText;
    // 40 characters of two bytes here become three octets each in UTF-8, so with the "x" the text
    // has 121 octets, well over the 75 a line may hold.
    for (int i = 0; i < 40; ++i) {
        longText += "\x82\xa0";  // あ
    }
    may[3] = "x" + longText;
    // 0x89 is the first half of a two-byte character and nothing follows it. The export is
    // expected to put U+FFFD in its place and to count the text in its message.
    may[4] = "cut \x89";
    WriteFile(folder + QStringLiteral("/FNo20065"), FormatMonthFile(may));
    std::array<QByteArray, kGridCells> december;  // December 2006 starts on a Friday
    // The 1st is in cell 5, so the 31st is in cell 5 + 30 = 35. Its event has to end in the next
    // year.
    december[5 + 30] = "new year's eve";
    WriteFile(folder + QStringLiteral("/FNo200612"), FormatMonthFile(december));
    std::array<QByteArray, kGridCells> either;
    // The name can be split as 2001 and 1 or as 200 and 11. Read as January 2001, which starts on
    // a Monday, cell 10 is the 10th.
    either[10] = "either month";
    WriteFile(folder + QStringLiteral("/FNo20011"), FormatMonthFile(either));
}

// The events as Debian's python3-icalendar reads the file: date, end, summary, uid per line.
QStringList ParsedEvents(const QString& file) {
    // The asserts in the script make a wrong version or calendar name end Python with an error, so
    // they fail the test like a file that cannot be parsed.
    QProcess python;
    python.start(
        QString::fromLatin1(kPython),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, icalendar\n"
                        "c = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                        "assert c['VERSION'] == '2.0' and c['X-WR-CALNAME'] == 'Okurimo'\n"
                        "for e in c.walk('VEVENT'):\n"
                        "    print(e['DTSTART'].dt, e['DTEND'].dt, e['SUMMARY'], "
                        "e['UID'], e['TRANSP'], sep='|')\n"),
         file});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        // Python's error text is returned as the only entry, so the comparison in the test fails
        // and prints the reason.
        return {QString::fromUtf8(python.readAllStandardError())};
    }
    // The output ends with a line break; skipping empty parts keeps that from adding an empty
    // event.
    return QString::fromUtf8(python.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// False as well when there is no interpreter at all, so the test that needs the module is skipped
// and does not fail.
bool HasPythonIcalendar() {
    QProcess python;
    python.start(QString::fromLatin1(kPython),
                 {QStringLiteral("-c"), QStringLiteral("import icalendar")});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// Answers the next modal Qt dialog with the function, once it is up.
void OnNextModal(std::function<void(QWidget*)> answer) {
    // Has to be called before the dialog is opened, since opening it blocks the caller until it is
    // closed. The timer then fires in the dialog's own event loop. If no modal widget is up yet,
    // the function sets itself up again for the next turn. The answer is captured by copy because
    // this call has long returned by then.
    QTimer::singleShot(0, [answer]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            OnNextModal(answer);
            return;
        }
        answer(modal);
    });
}

}  // namespace

// The first four tests use the command line and need no window; the last two open a calendar
// inside this process.
class TestIcsExport : public QObject {
    Q_OBJECT

  private slots:
    void anIndependentReaderSeesTheEventsAsWritten() {
        if (!HasPythonIcalendar()) {
            QSKIP("Debian's python3-icalendar is not installed (scripts/bootstrap installs it)");
        }
        QTemporaryDir data;
        QVERIFY(data.isValid());
        WriteSampleFolder(data.path());
        const Run run = Export(data.path(), {QStringLiteral("out.ics")});
        QCOMPARE(run.status, 0);
        // Three texts in May 2006, one in December and one in January 2001.
        QVERIFY2(run.errors.contains(QStringLiteral("exported 5 events")), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(
                     QStringLiteral("FNo20011 taken as 2001-1 (it also reads as 200-11)")),
                 qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("1 texts had bytes that are not Shift-JIS")),
                 qPrintable(run.errors));
        // The count and both remarks must share a single line of output.
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);

        // The id is read from the data folder after the run and is part of each UID, so the
        // expected UIDs can only be put together now.
        const QByteArray id = Contents(data.filePath(kCalendarIdFileName)).trimmed();
        const QString uid = QStringLiteral("okurimo-%1-").arg(QString::fromLatin1(id));
        const QString longText = QStringLiteral("x") + QString(40, QChar(0x3042));
        // Builds a line as the Python script prints it. The end is the day after the start,
        // because the end date of an all-day event is not part of the event.
        const auto event = [&](const char* start, const char* end, const QString& text,
                               const char* day) {
            return QString::fromLatin1(start) + '|' + QString::fromLatin1(end) + '|' + text + '|' +
                   uid + QString::fromLatin1(day) + QStringLiteral("|TRANSPARENT");
        };
        // The order counts too: events are expected by date, with 2001 first although its file was
        // written last.
        QCOMPARE(ParsedEvents(data.filePath(QStringLiteral("out.ics"))),
                 QStringList({
                     event("2001-01-10", "2001-01-11", u"either month"_qs, "20010110"),
                     event("2006-05-02", "2006-05-03", u"会議, 10:00; C:\\work"_qs, "20060502"),
                     event("2006-05-03", "2006-05-04", longText, "20060503"),
                     event("2006-05-04", "2006-05-05", u"cut \uFFFD"_qs, "20060504"),
                     event("2006-12-31", "2007-01-01", u"new year's eve"_qs, "20061231"),
                 }));
        const QByteArray file = Contents(data.filePath(QStringLiteral("out.ics")));
        // A folded line goes on after a line break and one space, so this sequence shows that
        // folding took place.
        QVERIFY(file.contains("\r\n "));  // the long text is folded
        for (const QByteArray& line : file.split('\n')) {
            // Splitting at \n leaves the \r on each piece, hence 76 and not 75. The size is in
            // octets, since this is a QByteArray.
            QVERIFY(line.size() <= 76);  // 75 octets and the CR
        }
    }

    void writesWhereTheCommandWasTyped_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("callerDir");
        QTest::addColumn<QString>("written");
        QTest::newRow("relative to the caller's folder") << "out.ics" << true << "caller/out.ics";
        QTest::newRow("relative to the current folder without a caller")
            << "out.ics" << false << "data/out.ics";
        // The @ is replaced by the temporary folder inside the test, because that folder does not
        // exist yet when the rows are built.
        QTest::newRow("an absolute path") << "@/abs.ics" << true << "abs.ics";
    }
    void writesWhereTheCommandWasTyped() {
        QFETCH(QString, argument);
        QFETCH(bool, callerDir);
        QFETCH(QString, written);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("data")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("caller")));
        WriteSampleFolder(root.filePath(QStringLiteral("data")));
        argument.replace(QStringLiteral("@"), root.path());
        // The data and caller folders are kept apart, so a file written relative to the wrong one
        // is not found under the expected path.
        const Run run = Export(root.filePath(QStringLiteral("data")), {argument},
                               callerDir ? root.filePath(QStringLiteral("caller")) : QString());
        QCOMPARE(run.status, 0);
        QVERIFY(Contents(root.filePath(written)).startsWith("BEGIN:VCALENDAR\r\n"));
    }

    void writesToStandardOutput() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        WriteSampleFolder(data.path());
        const Run run = Export(data.path(), {QStringLiteral("-")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.output.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(run.output.endsWith("END:VCALENDAR\r\n"));
        QCOMPARE(run.output.count("BEGIN:VEVENT"), 5);
        // Two exports give the same UIDs.
        const Run again = Export(data.path(), {QStringLiteral("-")});
        QCOMPARE(again.output.count("UID:"), 5);
        // Each piece still ends in \r, so a UID has to match to its end and not just as the
        // beginning of a longer one. With the count of five above, the second run can have no
        // others unless the first repeated one.
        for (const QByteArray& line : run.output.split('\n')) {
            if (line.startsWith("UID:")) {
                QVERIFY(again.output.contains(line));
            }
        }
    }

    // Status 2 is for arguments that are refused, among them names the data folder uses itself;
    // status 1 is for an acceptable name that cannot be written.
    void refusesBadArgumentsAndWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("no file") << QStringList{} << 2;
        QTest::newRow("two files") << QStringList{"a.ics", "b.ics"} << 2;
        QTest::newRow("an empty name") << QStringList{""} << 2;
        QTest::newRow("a month file of the data") << QStringList{"FNo20065"} << 2;
        QTest::newRow("the phrase file") << QStringList{"listbox.txt"} << 2;
        QTest::newRow("the file of unsaved texts") << QStringList{"okurimo-recovery.txt"} << 2;
        QTest::newRow("a folder that is not there") << QStringList{"missing/out.ics"} << 1;
    }
    void refusesBadArgumentsAndWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        WriteSampleFolder(data.path());
        WriteFile(data.filePath(QStringLiteral("listbox.txt")), "phrase\r\n");
        WriteFile(data.filePath(QStringLiteral("okurimo-recovery.txt")), "unsaved\r\n");
        // Read before the run, so that the comparison below shows whether an export aimed at this
        // name changed the month.
        const QByteArray month = Contents(data.filePath(QStringLiteral("FNo20065")));
        const Run run = Export(data.path(), arguments);
        QCOMPARE(run.status, status);
        // One line of explanation is expected for each refusal, whatever the reason.
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QCOMPARE(Contents(data.filePath(QStringLiteral("FNo20065"))), month);
        QCOMPARE(Contents(data.filePath(QStringLiteral("listbox.txt"))), QByteArray("phrase\r\n"));
        QCOMPARE(Contents(data.filePath(QStringLiteral("okurimo-recovery.txt"))),
                 QByteArray("unsaved\r\n"));
        QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("a.ics"))));
    }

    void theWindowMenuExportsToTheChosenFile() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // HOME names this function's own folder only while it runs: the functions after it
        // must not see a folder that is already removed.
        const bool hadHome = qEnvironmentVariableIsSet("HOME");
        const QByteArray oldHome = qgetenv("HOME");
        // Runs on an early return from a failed check too. It is declared after the temporary
        // folder and before the calendar, so on leaving, the calendar goes first, then HOME is put
        // back, then the folder is removed.
        const auto restoreHome = qScopeGuard([&] {
            if (hadHome) {
                qputenv("HOME", oldHome);
            } else {
                // A HOME that was not set must be unset again; putting back the empty value read
                // above would leave it set.
                qunsetenv("HOME");
            }
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        ShownCalendar cal;
        QVERIFY(cal.Start());
        WriteSampleFolder(cal.env.Path());
        const QString target = home.filePath(QStringLiteral("mine.ics"));
        QString suggested;
        // Set up before the menu item is chosen, because that call returns only after the dialog
        // is closed. The locals captured by reference are still alive for the same reason.
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            suggested = dialog->selectedFiles().value(0);
            dialog->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog, so it is called through
            // the base class; being virtual, it still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own checks run too
        });
        QVERIFY(ChooseMenuItem(cal.dlg, u8"iCalendar 形式で書き出す(&E)..."));
        // Only the name is compared; the folder the dialog proposes is left open.
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("okurimo.ics"));
        QVERIFY(Contents(target).startsWith("BEGIN:VCALENDAR\r\n"));
        QCOMPARE(cal.ui.Boxes().size(), size_t{1});
        // Box texts are kept as code page 932 bytes and are converted before they are compared
        // with Japanese literals.
        const QString text = FromCp932(cal.ui.Boxes()[0].text);
        QVERIFY2(text.startsWith(QStringLiteral("5 件の予定を書き出しました。\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(
                     "FNo20011 は 2001年1月として含めました（200年11月とも読めます）")),
                 qPrintable(text));
    }

    void theWindowMenuRemembersThePublishAddress() {
        ShownCalendar cal;
        QVERIFY(cal.Start());
        // An address that may not carry a login is refused before anything is sent, but kept
        // for the next time only when it is taken.
        OnNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog != nullptr);
            // Plain http together with a user name is the combination to be refused.
            dialog->setTextValue(QStringLiteral("http://alice@cal.example/c/"));
            dialog->accept();
        });
        QVERIFY(ChooseMenuItem(cal.dlg, u8"CalDAV と同期(&Y)..."));
        QCOMPARE(cal.ui.Boxes().size(), size_t{1});
        // Looks only for "https", the part of the message that tells the user what to change, so
        // its wording can vary.
        QVERIFY(FromCp932(cal.ui.Boxes()[0].text).contains(QStringLiteral("https")));
        QVERIFY(!cal.env.Exists(QStringLiteral("caldav-url")));
    }
};

// Creates the QApplication that the window tests need and runs the slots in the order they are
// declared.
QTEST_MAIN(TestIcsExport)
#include "tst_icsexport.moc"
