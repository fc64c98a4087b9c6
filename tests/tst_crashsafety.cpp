// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <array>
#include <cstdio>

#include <signal.h>
#include <unistd.h>

#include "app/CalendarDlg.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/ChildProcess.h"
#include "support/FileContents.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// A save killed at any moment leaves the month file as it was before or as the save makes it,
// whole, and the next start loads it. A child saves large months through the calendar window's
// save button in a loop, each save a new generation of texts, and is killed with SIGKILL.

namespace {

const QByteArray kMonthFile = "FNo20065";

// Generation g of the month: every cell names g, and the texts are long enough that a save
// takes a while (about 80 KB).
std::array<QByteArray, kGridCells> Generation(int g) {
    std::array<QByteArray, kGridCells> texts;
    for (int cell = 0; cell < kGridCells; ++cell) {
        texts[static_cast<size_t>(cell)] = "gen " + QByteArray::number(g) + " cell " +
                                           QByteArray::number(cell) + " " +
                                           mb(u8"予定の長い文字列").repeated(130);
    }
    return texts;
}

// The generation the file holds whole, or -1 when it holds anything else.
int GenerationOf(const QByteArray& bytes) {
    const QByteArrayList words = bytes.left(32).split(' ');
    if (words.size() < 2 || words[0] != "gen") {
        return -1;
    }
    bool ok = false;
    const int g = words[1].toInt(&ok);
    return ok && FormatMonthFile(Generation(g)) == bytes ? g : -1;
}

QStringList TemporaryFiles() {
    return QDir().entryList({QString::fromLatin1(kMonthFile) + ".*"},
                            QDir::Files | QDir::Hidden | QDir::System);
}

// The child: `--save-loop FIRST` starts the window on the folder, says "ready PID", and saves
// generation FIRST, FIRST + 1, ... until it is killed, saying "saving G" before each save and
// "saved G" once it is done.
int RunSaveLoop(int first) {
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    for (int g = first;; ++g) {
        const std::array<QByteArray, kGridCells> texts = Generation(g);
        for (int cell = 0; cell < kGridCells; ++cell) {
            dlg.Model().SetText(cell, texts[static_cast<size_t>(cell)]);
        }
        ScriptedUi ui;
        ui.AnswerNext(IDYES);
        std::printf("saving %d\n", g);
        std::fflush(stdout);
        dlg.SendCommand(IDC_SAVE_BUTTON);
        std::printf("saved %d\n", g);
        std::fflush(stdout);
    }
}

struct Child {
    QProcess process;
    qint64 pid = -1;
};

// Starts the save loop under the wrapper in the current folder; the pid is that of the saving
// process itself, not of a wrapper.
bool StartSaveLoop(Child& child, const QStringList& wrapper, int first) {
    const QStringList command = wrapper + QStringList{QCoreApplication::applicationFilePath(),
                                                      "--save-loop", QString::number(first)};
    // The leak checker never runs in a killed process, and cannot run under a tracer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.process.setProcessEnvironment(environment);
    child.process.start(command.first(), command.mid(1));
    while (child.process.waitForReadyRead(60000)) {
        const QByteArray line = child.process.readLine();
        if (line.startsWith("ready ")) {
            child.pid = line.mid(6).trimmed().toLongLong();
            return true;
        }
    }
    return false;
}

// Kills the child; true when the kill landed inside a save, between its "saving" and "saved".
bool Kill(Child& child) {
    ::kill(static_cast<pid_t>(child.pid), SIGKILL);
    child.process.waitForFinished(60000);
    const QByteArrayList lines = child.process.readAllStandardOutput().trimmed().split('\n');
    return lines.last().startsWith("saving ");
}

// The window started on the folder shows the generation's texts.
void CheckStartUpLoads(int generation) {
    ResetProgramState();
    ScriptedUi ui;
    CCalendarDlg dlg;
    dlg.Create();
    const std::array<QByteArray, kGridCells> texts = Generation(generation);
    for (int cell = 0; cell < kGridCells; ++cell) {
        QCOMPARE(dlg.Model().Text(cell), texts[static_cast<size_t>(cell)]);
    }
    dlg.DestroyWindow();
}

}  // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT
  private slots:
    void aSaveKilledAtAnyMomentLeavesAWholeFile();
    void aSaveKilledBeforeItsRenameLeavesTheFormerFile();
};

void CrashSafetyTest::aSaveKilledAtAnyMomentLeavesAWholeFile() {
    TestEnvironment env;
    env.WriteFile(QString::fromLatin1(kMonthFile), FormatMonthFile(Generation(0)));
    QRandomGenerator random(20060502);
    // At least kRuns kills, and more until kLandedInASave of them have struck a save at work.
    constexpr int kRuns = 50;
    constexpr int kLandedInASave = 20;
    constexpr int kMaxRuns = 400;
    int next = 1;
    int killedInTheMiddle = 0;
    int landedInASave = 0;
    int changed = 0;
    int run = 0;
    for (; run < kMaxRuns && (run < kRuns || landedInASave < kLandedInASave); ++run) {
        const int before = GenerationOf(env.ReadFile(QString::fromLatin1(kMonthFile)));
        Child child;
        QVERIFY(StartSaveLoop(child, {}, next));
        QThread::usleep(random.bounded(0, 150000));
        landedInASave += Kill(child) ? 1 : 0;

        // The file is one whole generation: the former one or one the loop saved.
        const int after = GenerationOf(env.ReadFile(QString::fromLatin1(kMonthFile)));
        QVERIFY2(after == before || after >= next, qPrintable(QString::number(run)));
        changed += after == before ? 0 : 1;
        // A temporary file left by the kill holds a generation too, or is cut short; either
        // way it is not the month file and nothing reads it.
        killedInTheMiddle += TemporaryFiles().isEmpty() ? 0 : 1;
        for (const QString& name : TemporaryFiles()) {
            QVERIFY(QFile::remove(name));
        }
        CheckStartUpLoads(after);
        next = std::max(next, after) + 1000;
    }
    qInfo(
        "%d of %d runs saved before the kill; %d kills landed inside a save, %d left a "
        "temporary file",
        changed, run, landedInASave, killedInTheMiddle);
    QVERIFY2(landedInASave >= kLandedInASave,
             qPrintable(QStringLiteral("only %1 of %2 kills landed inside a save")
                            .arg(landedInASave)
                            .arg(run)));
}

void CrashSafetyTest::aSaveKilledBeforeItsRenameLeavesTheFormerFile() {
    TestEnvironment env;
    const QStringList wrapper =
        AimedFault("rename-holds", QDir(env.Path()).filePath(QString::fromLatin1(kMonthFile)));
    const QString missing = MissingWrapper(wrapper);
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    const QByteArray former = FormatMonthFile(Generation(0));
    env.WriteFile(QString::fromLatin1(kMonthFile), former);
    Child child;
    QVERIFY(StartSaveLoop(child, wrapper, 1));
    // The first save stops in its rename: the new file is complete beside the former one. The
    // temporary file shows before it is written, so the wait is for its whole contents.
    const auto written = [] {
        const QStringList temporary = TemporaryFiles();
        return temporary.size() == 1 && GenerationOf(Contents(temporary.first())) == 1;
    };
    QElapsedTimer waited;
    waited.start();
    while (!written() && waited.elapsed() < 60000) {
        QThread::msleep(10);
    }
    QCOMPARE(TemporaryFiles().size(), 1);
    QVERIFY(Kill(child));

    QCOMPARE(env.ReadFile(QString::fromLatin1(kMonthFile)), former);
    QCOMPARE(GenerationOf(Contents(TemporaryFiles().value(0))), 1);
    CheckStartUpLoads(0);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--save-loop") == 0) {
        return RunSaveLoop(QByteArray(argv[2]).toInt());
    }
    CrashSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
