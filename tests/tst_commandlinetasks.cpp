// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/MonthFileFormat.h"
#include "core/Text.h"
#include "support/FileContents.h"
#include "support/Radicale.h"

// The command-line tasks of the built program, started as cron, su or a service start them:
// without XDG_RUNTIME_DIR. Standard error holds the program's own lines only, never a warning
// of Qt's, and the temporary folder is left as it was found.
class CommandLineTasksTest : public QObject {
    Q_OBJECT

  private slots:
    void noQtWarnings_data();
    void noQtWarnings();
};

namespace {

// An exit status on this platform is 0 to 255, so a remaining -1 can only mean that the program
// did not end normally.
struct Run {
    int exitCode = -1;
    QByteArray errors;
};

// Runs the program to its end in the given folder and hands back its exit code and standard error.
// A crash or a timeout gives the default Run, whose errors are empty, so callers must check the
// exit code before they judge the errors.
Run RunProgram(const QString& folder, const QStringList& arguments,
               const QProcessEnvironment& environment, const QByteArray& input) {
    QProcess child;
    child.setWorkingDirectory(folder);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(OKURIMO_EXECUTABLE), arguments);
    child.write(input);
    // Closing the channel gives the program an end of file after the input; without it a program
    // reading to the end would wait until the timeout.
    child.closeWriteChannel();
    Run run;
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit) {
        // After a timeout the child still runs; it is killed and waited for so that the QProcess
        // is not destroyed with a live process.
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.errors = child.readAllStandardError();
    return run;
}

// Hidden entries count too, so a leftover whose name starts with a dot is found; without the dot
// entries an empty folder gives an empty list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// In the runtime column "(unset)" removes the variable, an empty string sets it to nothing, and
// "runtime" points it at a folder made for the row. SERVER among the arguments is replaced by the
// address of a server started for that row.
void CommandLineTasksTest::noQtWarnings_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<int>("exitCode");

    const QStringList pdf{"--pdf", "may.pdf", "2006", "5"};
    QTest::newRow("pdf, XDG_RUNTIME_DIR unset") << pdf << "(unset)" << 0;
    QTest::newRow("pdf, XDG_RUNTIME_DIR empty") << pdf << "" << 0;
    QTest::newRow("pdf, XDG_RUNTIME_DIR set") << pdf << "runtime" << 0;
    QTest::newRow("search") << QStringList{"--search", "会議"} << "(unset)" << 0;
    QTest::newRow("export-ics") << QStringList{"--export-ics", "may.ics"} << "(unset)" << 0;
    QTest::newRow("publish") << QStringList{"--publish", "SERVER"} << "(unset)" << 0;
}

void CommandLineTasksTest::noQtWarnings() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, runtime);
    QFETCH(int, exitCode);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir folder(root.path());
    QVERIFY(folder.mkpath("data") && folder.mkpath("tmp") && folder.mkpath("server"));
    std::array<QByteArray, kGridCells> texts;
    // The search row looks for the word stored here.
    texts[3] = mb(u8"会議 10時");
    WriteFile(folder.filePath("data/FNo20065"), FormatMonthFile(texts));

    Radicale server(folder.filePath("server"));
    // Only the publish row starts a server. Start() gives an empty string on success and otherwise
    // the reason, which skips the row.
    if (arguments.contains("SERVER")) {
        const QString started = server.Start();
        if (!started.isEmpty()) {
            QSKIP(qPrintable(started));
        }
        arguments.replaceInStrings("SERVER", server.CollectionUrl());
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A temporary folder of the test's own starts out empty, so whatever is in it at the end was
    // left by the program.
    environment.insert("TMPDIR", folder.filePath("tmp"));
    environment.insert("HOME", folder.filePath("data"));
    // The test's own session may have this variable set; removing it first makes every row start
    // from unset.
    environment.remove("XDG_RUNTIME_DIR");
    if (runtime == "runtime") {
        QVERIFY(folder.mkpath("runtime"));
        // Qt warns about a runtime folder that others may enter, and mkpath follows the umask,
        // giving 0755 under 022, so the rights are cut to 0700.
        QVERIFY(QFile::setPermissions(folder.filePath("runtime"), QFileDevice::ReadOwner |
                                                                      QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner));
        environment.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
    } else if (runtime != "(unset)") {
        environment.insert("XDG_RUNTIME_DIR", runtime);
    }

    const Run run = RunProgram(folder.filePath("data"), arguments, environment, "secret\n");
    QCOMPARE(run.exitCode, exitCode);
    // The text ends in a line feed when anything was printed, so the split leaves an empty last
    // piece: "okurimo: x\n" gives "okurimo: x" and "". Empty pieces are therefore let through.
    for (const QByteArray& line : run.errors.split('\n')) {
        QVERIFY2(line.isEmpty() || line.startsWith("okurimo: "), run.errors.constData());
    }
    QCOMPARE(Entries(folder.filePath("tmp")), QStringList{});
}

QTEST_GUILESS_MAIN(CommandLineTasksTest)

#include "tst_commandlinetasks.moc"
