// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>

#include <signal.h>
#include <unistd.h>

#include "app/CalendarApp.h"
#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/RecoveryFile.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/CalendarCells.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"

// The program as processes: one Okurimo per data folder, and the unsaved texts left in the
// recovery file when a signal ends the program. The children run the program's own start-up
// (CCalendarApp::InitInstance) with the scripted screen, or are the program itself.

namespace {

// Year and month stand unpadded in this name, 2006 then 5, and match the 2 May 2006 that the
// children and the later ShownCalendar run on. Change the date and the name together.
const QString kMay = QStringLiteral("FNo20065");
const QString kRecovery = QString::fromLatin1(kRecoveryFileName);

// The same bytes are written before a start and compared afterwards, so equality shows that the
// month file did not change.
QByteArray FormerMay() {
    return Lines(Padded({mb(u8"元日"), mb(u8"朝会"), mb(u8"昼食"), mb(u8"夕会")}));
}

// The flush matters because stdout is a pipe here and would be buffered in blocks: the parent
// waits for whole lines, and a killed child would lose whatever was still in the buffer.
void Say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// `--window [--register] [--minimised]`: starts as the program does; once the window is up it
// registers 会議 on the 3rd if asked, minimises the window if asked, says "ready PID", and waits
// for events until a signal ends it. Minimised, it reports the window's texts once a later
// start has brought it to the front.
// `--second`: starts as the program does and reports what it showed.
int RunChild(const QByteArrayList& options) {
    // Set before InitInstance, so that the child opens May 2006 whatever the day of the test run.
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    ScriptedUi ui;
    if (options.contains("--second")) {
        theApp.InitInstance();
        Say("dialogs " + QByteArray::number(ui.DialogsRun()));
        for (const ScriptedUi::Box& box : ui.Boxes()) {
            // Line breaks inside a box become a literal backslash and n, which keeps each box on
            // one report line. The test that reads the report spells them the same way.
            Say("box " + FromCp932(box.text).toUtf8().replace('\n', "\\n"));
        }
        return 0;
    }
    // The handler has to be in place before InitInstance, which brings up the dialog and so runs
    // it. The waiting loop below therefore runs inside InitInstance.
    ui.OnNextDialog([&](CDialog& d) {
        auto& dlg = static_cast<CCalendarDlg&>(d);
        dlg.Window()->show();
        if (!QTest::qWaitForWindowExposed(dlg.Window())) {
            return;
        }
        if (options.contains("--register")) {
            Register(dlg, ui, kCellOfThe3rd, QStringLiteral(u"会議"));
        }
        bool minimised = options.contains("--minimised");
        if (minimised) {
            dlg.Window()->showMinimized();
            // Gives the window system time to carry out the minimising before IsIconic is
            // reported.
            QTest::qWait(50);
        }
        // Said last, because the parent sends signals or starts another process as soon as it
        // reads this line. An example is "ready 4711 iconic 1".
        Say("ready " + QByteArray::number(::getpid()) + " iconic " +
            QByteArray::number(dlg.IsIconic()));
        QElapsedTimer waited;
        waited.start();
        // The limit of 60 seconds ends a child that no signal reaches. It then closes its dialog
        // and exits normally, which the signal test would see as the wrong kind of exit.
        while (waited.elapsed() < 60000) {
            // qWait processes events, so a later start can be answered and the window restored
            // while this loop runs.
            QTest::qWait(20);
            if (minimised && dlg.IsIconic() == FALSE) {
                // Being restored and becoming active arrive as separate events, so the active
                // state is read a little later.
                QTest::qWait(100);
                Say("raised, active " + QByteArray::number(dlg.Window()->isActiveWindow()) +
                    " text " + FromCp932(dlg.Model().Text(kCellOfThe3rd)).toUtf8() + " modified " +
                    QByteArray::number(dlg.Model().Tracking().scheduleModified));
                // Cleared so that the raised line is reported once.
                minimised = false;
            }
        }
        dlg.EndDialog(IDCANCEL);
    });
    theApp.InitInstance();
    return 0;
}

// The pid stays -1 until the child has said "ready". kill() with -1 signals every process it may
// reach, so a test must check the result of Start before it sends a signal. Destroying the
// QProcess kills a child that still runs.
struct Child {
    QProcess process;
    qint64 pid = -1;
};

// Returns true at the "ready" line and leaves later output unread for the test. It gives up when
// the child ends or stays silent for 60 seconds.
bool Start(Child& child, const QString& folder, const QStringList& options) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The leak checker never runs in a killed process.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.process.setProcessEnvironment(environment);
    // No option names the data folder; the child gets it as its working directory.
    child.process.setWorkingDirectory(folder);
    child.process.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + options);
    while (child.process.waitForReadyRead(60000)) {
        // One wake-up can bring several lines or part of one. Whole lines are taken here, and a
        // partial one stays buffered until its line end arrives.
        while (child.process.canReadLine()) {
            const QByteArray line = child.process.readLine();
            if (line.startsWith("ready ")) {
                child.pid = line.split(' ').value(1).toLongLong();
                return true;
            }
        }
    }
    return false;
}

// Every entry of the folder with its kind, size, time and bytes, to see that nothing changed.
QByteArrayList Snapshot(const QString& folder) {
    QByteArrayList entries;
    // Hidden brings in the names that begin with a dot, and System brings in sockets, which are
    // neither regular files nor folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile file(info.filePath());
        const QByteArray bytes =
            info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : "";
        // The time in milliseconds also reveals a file that was rewritten with the same bytes.
        entries += info.fileName().toUtf8() + " " + QByteArray::number(info.size()) + " " +
                   QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + " " + bytes;
    }
    // QDirIterator promises no order, so two snapshots can be compared only after sorting.
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

// Each test seeds a folder of its own, starts a first process there and acts once that one is
// ready. Further starts are either the real program, which must end by itself, or this test binary
// as a child when the boxes shown have to be read.
class ProcessesTest : public QObject {
    Q_OBJECT
  private slots:
    void aSecondStartRaisesTheFirstAndEnds();
    void aSecondStartTellsWhenTheFirstDoesNotAnswer();
    void aLockLeftByAKilledProgramIsTakenOver();
    void aSignalLeavesTheUnsavedTextsForTheNextStart_data();
    void aSignalLeavesTheUnsavedTextsForTheNextStart();
};

void ProcessesTest::aSecondStartRaisesTheFirstAndEnds() {
    TestEnvironment env;
    env.WriteFile(kMay, FormerMay());
    Child first;
    QVERIFY(Start(first, env.Path(), {"--window", "--register", "--minimised"}));
    // Taken after "ready", so the files the first process makes while starting are already in it
    // and a later difference points to the second start.
    const QByteArrayList before = Snapshot(env.Path());

    QProcess second;
    second.setWorkingDirectory(env.Path());
    second.start(QStringLiteral(OKURIMO_PROGRAM), QStringList{});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QByteArray report;
    // The report may arrive in pieces, so reading goes on until its line end.
    while (!report.contains('\n') && first.process.waitForReadyRead(60000)) {
        report += first.process.readAll();
    }
    // "modified 1" shows that being raised neither saved nor dropped the text registered on the
    // 3rd.
    QCOMPARE(report, QByteArray("raised, active 1 text 会議 modified 1\n"));
    QCOMPARE(Snapshot(env.Path()), before);
    QCOMPARE(env.ReadFile(kMay), FormerMay());
    ::kill(static_cast<pid_t>(first.pid), SIGTERM);
    QVERIFY(first.process.waitForFinished(60000));
}

void ProcessesTest::aSecondStartTellsWhenTheFirstDoesNotAnswer() {
    TestEnvironment env;
    env.WriteFile(kMay, FormerMay());
    Child first;
    QVERIFY(Start(first, env.Path(), {"--window", "--register"}));
    ::kill(static_cast<pid_t>(first.pid), SIGSTOP);
    // The stopped process is still alive and keeps its files, but runs no code that could answer
    // the second start.
    const QByteArrayList before = Snapshot(env.Path());

    QProcess second;
    second.setWorkingDirectory(env.Path());
    // Run as a child with the scripted screen, because a real message box would wait for a user.
    second.start(QCoreApplication::applicationFilePath(), {"--child", "--second"});
    QVERIFY(second.waitForFinished(60000));
    // The first process is resumed and ended before the report is checked, since a failed check
    // leaves the test at once. SIGCONT goes first because a stopped process cannot handle SIGTERM
    // until it is resumed.
    const QByteArray report = second.readAll();
    ::kill(static_cast<pid_t>(first.pid), SIGCONT);
    ::kill(static_cast<pid_t>(first.pid), SIGTERM);
    first.process.waitForFinished(60000);

    QVERIFY2(report.contains("dialogs 0\n"), report.constData());
    QVERIFY2(report.contains("box このフォルダの予定は、起動中の Okurimo が開いていますが、応答があ"
                             "りません。\\n\\n起動中の Okurimo を終了してから、もう一度起動して"
                             "下さい。\n"),
             report.constData());
    QCOMPARE(Snapshot(env.Path()), before);
}

void ProcessesTest::aLockLeftByAKilledProgramIsTakenOver() {
    TestEnvironment env;
    env.WriteFile(kMay, FormerMay());
    Child first;
    QVERIFY(Start(first, env.Path(), {"--window"}));
    ::kill(static_cast<pid_t>(first.pid), SIGKILL);
    first.process.waitForFinished(60000);
    // SIGKILL cannot be caught, so the program had no chance to clean up. This confirms that there
    // is a lock to take over.
    QVERIFY(env.Exists(".okurimo.lock"));

    Child next;
    QVERIFY(Start(next, env.Path(), {"--window"}));
    // It listens in its turn: a third start reaches it and ends.
    QProcess third;
    third.setWorkingDirectory(env.Path());
    third.start(QStringLiteral(OKURIMO_PROGRAM), QStringList{});
    QVERIFY(third.waitForFinished(60000));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);
    // The third start ended without displacing the one that took the lock over.
    QVERIFY(next.process.state() == QProcess::Running);
    ::kill(static_cast<pid_t>(next.pid), SIGTERM);
    QVERIFY(next.process.waitForFinished(60000));
}

void ProcessesTest::aSignalLeavesTheUnsavedTextsForTheNextStart_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    // No handler runs on SIGKILL, so this row passes only if the recovery file was already on disk
    // before the signal.
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

void ProcessesTest::aSignalLeavesTheUnsavedTextsForTheNextStart() {
    QFETCH(int, signal);
    // Declared outside the block, so the bytes outlive its environment and can be handed to
    // ShownCalendar, which has one of its own.
    QByteArray recovery;
    {
        TestEnvironment env;
        env.WriteFile(kMay, FormerMay());
        Child child;
        QVERIFY(Start(child, env.Path(), {"--window", "--register"}));
        ::kill(static_cast<pid_t>(child.pid), signal);
        QVERIFY(child.process.waitForFinished(60000));
        // QProcess reports CrashExit for a process ended by a signal. After SIGTERM and SIGHUP
        // too, the program must therefore die of the signal and not return an exit code.
        QCOMPARE(child.process.exitStatus(), QProcess::CrashExit);
        // The month file is as it was, and no file but the program's own is left.
        QCOMPARE(env.ReadFile(kMay), FormerMay());
        QStringList expected{kMay, "listbox.txt", kRecovery, ".okurimo.lock", ".okurimo.socket"};
        expected.sort();
        QCOMPARE(env.Files(), expected);
        recovery = env.ReadFile(kRecovery);
        const std::optional<UnsavedMonth> unsaved = ParseRecoveryFile(recovery);
        QVERIFY(unsaved.has_value());
        QCOMPARE(unsaved->month, 5);
        QCOMPARE(unsaved->texts[kCellOfThe3rd], mb(u8"会議"));
    }
    // The next start on that folder asks, and Yes brings the text back, unsaved.
    ShownCalendar next({{kMay, FormerMay()}, {kRecovery, recovery}}, LocalDate{2006, 5, 2});
    // Queued before Start, because the question comes up during it.
    next.ui.AnswerNext(IDYES);
    QVERIFY(next.Start());
    QCOMPARE(next.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(next.dlg.Model().Text(kCellOfThe3rd), mb(u8"会議"));
    QCOMPARE(next.dlg.Model().Tracking().scheduleModified, kFlagSet);
    QCOMPARE(next.env.ReadFile(kMay), FormerMay());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Checked before QTest sees the arguments, since "--child" is no option of its own. "--child
    // --window --register" gives RunChild the last two.
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0) {
        QByteArrayList options;
        for (int at = 2; at < argc; ++at) {
            options += argv[at];
        }
        return RunChild(options);
    }
    ProcessesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processes.moc"
