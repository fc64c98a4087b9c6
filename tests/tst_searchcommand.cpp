// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/Text.h"
#include "search/SearchCommand.h"
#include "support/CalendarCells.h"
#include "support/FileContents.h"

// What the command-line search and export print where a terminal, a pipe or a full disk takes
// it: texts that cannot act on the terminal, files not searched named, and failed writes told
// once with status 1.

namespace {

// Holds what one run of the program left behind. The exit code stays -1 when the pipe could not be
// made or the child did not end normally in time. Since the tests expect 0 or 1, such a run fails
// them instead of passing for an empty result.
struct Run {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Where the child's standard output goes.
enum class Output { Pipe, Full, ClosedPipe };

// Starts the program named by the environment variable with the folder as its working directory,
// which is the only way the test's month files reach it. With Full and ClosedPipe the child's
// output goes elsewhere, so Run::output says nothing there and the tests look at the exit code and
// the errors.
Run RunProgram(const QString& folder, const QStringList& arguments, Output output = Output::Pipe) {
    QProcess child;
    child.setWorkingDirectory(folder);
    // The -1 marks a pipe that was not made, so the clean-up after the run closes a descriptor
    // only in the ClosedPipe case.
    int closed[2] = {-1, -1};
    if (output == Output::Full) {
        child.setStandardOutputFile(QStringLiteral("/dev/full"));
    } else if (output == Output::ClosedPipe) {
        // O_CLOEXEC keeps the two original descriptors out of the started program. The copy that
        // dup2 makes on standard output does not carry the flag and so survives the exec.
        if (::pipe2(closed, O_CLOEXEC) != 0) {
            return {};
        }
        ::close(closed[0]);
        // The read end is closed before the child starts, so the child's first write to the pipe
        // already fails. The plain int lets the lambda take the descriptor by value.
        const int writeEnd = closed[1];
        // Runs in the child between fork and exec, after QProcess has connected its own pipe,
        // which dup2 then replaces. Only async-signal-safe calls belong here.
        child.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    }
    child.start(qEnvironmentVariable("OKURIMO_PROGRAM"), arguments);
    const bool finished = child.waitForFinished(60000);
    // The parent keeps its write end until the child has been started, because the child's
    // modifier copies from it.
    if (closed[1] >= 0) {
        ::close(closed[1]);
    }
    Run run;
    // A death by signal, SIGPIPE included, is a CrashExit and ends here with -1. A child that
    // overran the minute is killed and waited for before QProcess is destroyed.
    if (!finished || child.exitStatus() != QProcess::NormalExit) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.output = child.readAllStandardOutput();
    run.errors = child.readAllStandardError();
    return run;
}

// Standard error without the platform's notes (XDG_RUNTIME_DIR unset, for one).
QByteArrayList Messages(const QByteArray& errors) {
    QByteArrayList lines;
    for (const QByteArray& line : errors.split('\n')) {
        if (line.startsWith("okurimo: ")) {
            lines += line;
        }
    }
    return lines;
}

// May 2006 with many matches, enough to fill any pipe's buffer.
void WriteManyMatches(const QString& folder) {
    QByteArrayList texts;
    // Each text is 2000 + 6 = 2006 bytes, so a file holds over 74,000 bytes and the twelve files
    // together nearly 900 KB, against the 64 KiB a Linux pipe holds by default.
    for (int cell = 0; cell < 37; ++cell) {
        texts += QByteArray(2000, 'x') + " match";
    }
    for (int month = 1; month <= 12; ++month) {
        WriteFile(folder + QStringLiteral("/FNo2006%1").arg(month), Lines(texts));
    }
}

}  // namespace

class SearchCommandTest : public QObject {
    Q_OBJECT
  private slots:
    void controlCharactersAreShownVisibly_data();
    void controlCharactersAreShownVisibly();
    void textsCannotForgeAColumnOrALine();
    void filesNotSearchedAreNamed();
    void failedWritesAreToldOnce_data();
    void failedWritesAreToldOnce();
};

void SearchCommandTest::controlCharactersAreShownVisibly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text is kept")
        << QStringLiteral(u"会議 10時") << QStringLiteral(u"会議 10時");
    // A control character is shown as a caret and the character 0x40 above it: ESC 0x1B becomes ^[
    // (0x5B) and BEL 0x07 becomes ^G (0x47).
    QTest::newRow("an escape sequence setting the title")
        << QStringLiteral(u"\x1b]0;pwned\x07会議") << QStringLiteral(u"^[]0;pwned^G会議");
    QTest::newRow("TAB, CR and LF")
        << QStringLiteral(u"a\tb\rc\nd") << QStringLiteral(u"a^Ib^Mc^Jd");
    // NUL is added as a QChar so that it is part of the text. DEL has no character 0x40 above it
    // in ASCII; flipping that bit gives 0x3F, the question mark.
    QTest::newRow("NUL and DEL") << QStringLiteral(u"a") + QChar(0) + QStringLiteral(u"b\x7f")
                                 << QStringLiteral(u"a^@b^?");
    // U+009B is 0x80 above ESC, hence M- before ^[. A terminal that honours C1 controls would take
    // the raw character as the start of a colour sequence.
    QTest::newRow("a C1 control sequence introducer")
        << QStringLiteral(u"\u009b31m") << QStringLiteral(u"M-^[31m");
    // U+00A0 comes directly after the last C1 control, U+009F, so this row catches a range that
    // reaches one too far.
    QTest::newRow("no-break space and full-width space are text")
        << QStringLiteral(u"\u00a0\u3000") << QStringLiteral(u"\u00a0\u3000");
}

void SearchCommandTest::controlCharactersAreShownVisibly() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(VisibleText(text), shown);
}

// A month file written by another program, whose texts hold what a terminal acts on.
void SearchCommandTest::textsCannotForgeAColumnOrALine() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArrayList texts = Padded({});
    texts[2] = "\x1b]0;title\x07" + mb(u8"会議");
    // The output separates date and text by a TAB, so a raw one here would add a column, and a raw
    // CR would let "over" overwrite the start of the line.
    texts[3] = mb(u8"会議") + "\tforged\rover";
    WriteFile(dir.filePath(QStringLiteral("FNo20065")), Lines(texts));
    const Run run = RunProgram(dir.path(), {QStringLiteral("--search"), QStringLiteral(u"会議")});
    QCOMPARE(run.exitCode, 0);
    // Cells 2 and 3 are 2 and 3 May, since 1 May 2006 is a Monday and the grid begins on Sunday.
    // The one raw TAB in each line is the separator.
    QCOMPARE(run.output, QByteArray("2006-05-02\t^[]0;title^G会議\n"
                                    "2006-05-03\t会議^Iforged^Mover\n"));
    QVERIFY(!run.output.contains('\x1b'));
    QVERIFY(!run.output.contains('\r'));
    QCOMPARE(Messages(run.errors), QByteArrayList{});
}

// The export names the files it leaves out; the search does so too, on standard error.
void SearchCommandTest::filesNotSearchedAreNamed() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("FNo20065")), Lines(Padded({{}, mb(u8"会議")})));
    WriteFile(dir.filePath(QStringLiteral("FNo20066")), Lines(Padded({mb(u8"会議")})));
    // Grows the file to one byte above the limit, the smallest size that must be refused.
    QVERIFY(QFile::resize(dir.filePath(QStringLiteral("FNo20066")), kDataFileSizeLimit + 1));
    const Run run = RunProgram(dir.path(), {QStringLiteral("--search"), QStringLiteral(u"会議")});
    // A file left out does not make the search fail: the status stays 0 and the match in the other
    // file is still printed.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, QByteArray("2006-05-01\t会議\n"));
    QCOMPARE(Messages(run.errors),
             QByteArrayList{"okurimo: FNo20066 は 16 MiB より大きいため検索していません "
                            "(not searched: larger than 16 MiB)"});
}

void SearchCommandTest::failedWritesAreToldOnce_data() {
    QTest::addColumn<QStringList>("arguments");
    // The enum travels as an int, which needs no metatype declaration; the test casts it back.
    QTest::addColumn<int>("output");
    const QStringList search{QStringLiteral("--search"), QStringLiteral("match")};
    const QStringList exportIcs{QStringLiteral("--export-ics"), QStringLiteral("-")};
    QTest::newRow("search to a full disk") << search << int(Output::Full);
    QTest::newRow("search to a closed pipe") << search << int(Output::ClosedPipe);
    QTest::newRow("export to a full disk") << exportIcs << int(Output::Full);
    QTest::newRow("export to a closed pipe") << exportIcs << int(Output::ClosedPipe);
}

// `okurimo --search x > /dev/full` and `okurimo --export-ics - | head -0`: status 1 and one line
// on standard error, never a success, never death by SIGPIPE.
void SearchCommandTest::failedWritesAreToldOnce() {
    QFETCH(QStringList, arguments);
    QFETCH(int, output);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteManyMatches(dir.path());
    const Run run = RunProgram(dir.path(), arguments, static_cast<Output>(output));
    QCOMPARE(run.exitCode, 1);
    // Counts the line ends of the whole of standard error, not only of the program's own messages.
    // Together with the next check, this means the single line there is the program's.
    QCOMPARE(run.errors.count('\n'), 1);
    QCOMPARE(Messages(run.errors).size(), 1);
}

QTEST_GUILESS_MAIN(SearchCommandTest)
#include "tst_searchcommand.moc"
