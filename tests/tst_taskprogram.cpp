// SPDX-License-Identifier: MIT
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/Text.h"
#include "support/FileContents.h"

// The task program (okurimo-tasks, beside the program) runs the tasks that need no window with
// QtCore alone: the dynamic loader opens nothing of Qt Gui, Qt Widgets or the display's
// libraries for any of them, at the start or later. It refuses what it does not run.
class TaskProgramTest : public QObject {
    Q_OBJECT
  private slots:
    void loadsNoWindowLibrary_data();
    void loadsNoWindowLibrary();
    void refusesWhatItDoesNotRun_data();
    void refusesWhatItDoesNotRun();
};

namespace {

// The path is built from the folder of OKURIMO_PROGRAM alone; the file name in that variable is
// dropped. With /build/okurimo it gives /build/okurimo-tasks, so both programs have to lie in the
// same folder.
QString TaskProgram() {
    return QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path() +
           QStringLiteral("/okurimo-tasks");
}

struct Run {
    // Stays -1 when the program did not start, ran out of time or crashed. No row expects -1, so
    // such a run fails the comparison of the exit code.
    int exitCode = -1;
    QByteArray errors;
};

Run RunTaskProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    // Declared before the process, so it is destroyed after it: the process is gone before its
    // working directory is removed. Only the returned Run outlives the call.
    QTemporaryDir folder;
    // A month file with two texts, so that the search row has its word in the data.
    WriteFile(folder.filePath(QStringLiteral("FNo20065")), mb(u8"会議\r\n歯医者\r\n"));
    QProcess task;
    task.setWorkingDirectory(folder.path());
    task.setProcessEnvironment(environment);
    task.start(TaskProgram(), arguments);
    Run run;
    // The wait also returns false when the start failed. A crashed process has no meaningful exit
    // code, hence the second condition.
    if (task.waitForFinished(60000) && task.exitStatus() == QProcess::NormalExit) {
        run.exitCode = task.exitCode();
        run.errors = task.readAllStandardError();
    }
    return run;
}

}  // namespace

void TaskProgramTest::loadsNoWindowLibrary_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("search") << QStringList{QStringLiteral("--search"), QStringLiteral(u"会議")}
                            << 0;
    QTest::newRow("export to standard output")
        << QStringList{QStringLiteral("--export-ics"), QStringLiteral("-")} << 0;
    // A refused address still goes through the option's own code, so the check of the opened
    // libraries covers the refusal too, with exit code 2 in place of 0.
    QTest::newRow("publish to an address it refuses")
        << QStringList{QStringLiteral("--publish"), QStringLiteral("ftp://host/calendar/")} << 2;
    QTest::newRow("sync with an address it refuses")
        << QStringList{QStringLiteral("--sync"), QStringLiteral("ftp://host/calendar/")} << 2;
}

void TaskProgramTest::loadsNoWindowLibrary() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // The loader names every object it opens, those opened later by name included.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With this variable glibc's loader writes its trace to standard error, which is why Run keeps
    // that stream.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const Run run = RunTaskProgram(arguments, environment);
    QCOMPARE(run.exitCode, exitCode);
    QByteArrayList opened;
    for (const QByteArray& line : run.errors.split('\n')) {
        // Takes the name between "file=" and the next blank. For "file=libz.so.1 [0]" at is 0 and
        // the blank is at 14, so 14 - 0 - 5 = 9 characters remain: libz.so.1. Lines without both
        // marks are passed over, and a name may be listed more than once.
        if (const qsizetype at = line.indexOf("file="); at >= 0 && line.contains("[0]")) {
            opened += line.mid(at + 5, line.indexOf(' ', at) - at - 5);
        }
    }
    // Proves that the trace was there and was understood. With an empty list the loop below would
    // pass without having checked a single library.
    QVERIFY2(opened.contains("libQt6Core.so.6"), run.errors.left(2000).constData());
    for (const QByteArray& library : opened) {
        for (const char* window :
             {"libQt6Gui", "libQt6Widgets", "libQt6DBus", "libX11", "libxcb", "libEGL", "libGL",
              "libwayland", "libfontconfig", "libfreetype", "libxkbcommon"}) {
            // Compares the beginning only, so a version suffix does not matter: libX11.so.6 is
            // caught by libX11.
            QVERIFY2(!library.startsWith(window), library.constData());
        }
    }
}

void TaskProgramTest::refusesWhatItDoesNotRun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("the PDF, which needs the window program")
        << QStringList{QStringLiteral("--pdf"), QStringLiteral("may.pdf")};
    QTest::newRow("an unknown option") << QStringList{QStringLiteral("--frobnicate")};
}

void TaskProgramTest::refusesWhatItDoesNotRun() {
    QFETCH(QStringList, arguments);
    const Run run = RunTaskProgram(arguments, QProcessEnvironment::systemEnvironment());
    QCOMPARE(run.exitCode, 2);
    // The refusal is one line with its line end, usage included, and nothing else goes to standard
    // error.
    QCOMPARE(run.errors.count('\n'), 1);
    QVERIFY(run.errors.startsWith("okurimo-tasks: "));
    // Every task of its table, with what follows the option.
    for (const char* usage : {"okurimo-tasks --search TEXT", "| --export-ics FILE",
                              "| --publish URL", "| --sync URL"}) {
        QVERIFY2(run.errors.contains(usage), run.errors.constData());
    }
}

// Runs with a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TaskProgramTest)
#include "tst_taskprogram.moc"
