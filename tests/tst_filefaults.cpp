// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/DataFile.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "support/CalendarCells.h"
#include "support/ChildProcess.h"
#include "support/ExpectedTexts.h"
#include "support/FileContents.h"
#include "support/ProcessMemory.h"
#include "support/ShownWindow.h"

// The month save and start-up against what real file systems and other programs do to the data
// files: files changed behind the window's back, files it could not read or will not read for
// their size, folders that refuse new files, hard links, owners, ACLs and extended attributes,
// folder names that are no UTF-8, and the leftovers of killed saves.

namespace {

// Runs the calendar window against real files in a temporary folder and checks both the boxes it
// shows and what is on disk afterwards. Most tests prepare the files, start the window, put a text
// on 3 May 2006 and press save, then compare contents, inode, times and the unsaved flag. File
// names are relative, so the environment object, which makes its folder the current one, has to
// exist before a file is touched. The tests that measure memory or make writes fail run this same
// program again as a child with `--start` and read the facts it prints. Tests that need root, a
// special file system or an outside tool skip themselves where it is missing.
const QByteArray kMonthFile = "FNo20065";

// The month as it stands before a save: one text in the first cell, the remaining cells empty.
QByteArray Former() {
    return Lines(Padded({mb(u8"前の予定")}));
}

// The month after RegisterAndSave. The new text is entry 3 because the grid starts on Sunday 30
// April: 30 April is 0, 1 May is 1, 2 May is 2 and 3 May is 3.
QByteArray Saved() {
    return Lines(Padded({mb(u8"前の予定"), {}, {}, mb(u8"会議")}));
}

// The question expected when the month file is no longer the one the window read. It differs from
// OverwriteText(), so comparing the first box tells which of the two cases the save took.
QByteArray ChangedQuestion() {
    return mb(u8"このファイルは読み込んだ後に変更されています。上書きしますか？");
}

// Registers a text on the 3rd and saves, answering Yes to a question; returns the boxes shown.
QByteArrayList RegisterAndSave(ShownCalendar& cal, int answer = IDYES) {
    Register(cal.dlg, cal.ui, 3, QStringLiteral(u"会議"));
    // Drops the boxes of start-up, so that the returned list holds just what the save showed.
    cal.ui.ClearBoxes();
    // Has to come before the click: the question is asked while the click is still being handled,
    // so the answer must already be waiting.
    cal.ui.AnswerNext(answer);
    Click(cal.dlg, IDC_SAVE_BUTTON);
    return cal.ui.BoxTexts();
}

// On failure it warns and returns a zeroed status, so a missing file shows up in the caller's
// comparison as size 0 and inode 0 instead of as random values.
struct stat StatusOf(const QByteArray& name) {
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        qWarning("no status of %s", name.constData());
    }
    return status;
}

QByteArray Attribute(const QByteArray& path, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(path.constData(), name, value, sizeof value);
    return size < 0 ? QByteArray("<none>") : QByteArray(value, static_cast<qsizetype>(size));
}

// A sparse file of the size: a few bytes of text, then a hole.
void WriteSparse(const QByteArray& name, qint64 size) {
    // The text goes in first and truncate then stretches the file. The added part reads as zero
    // bytes but takes no disk space, which makes even a 1 GiB file quick to create.
    WriteFile(QString::fromLatin1(name), Former());
    QCOMPARE(::truncate(name.constData(), size), 0);
}

// Asks for the effective user, since that is the one the kernel checks when a file's owner is
// changed.
bool IsRoot() {
    return ::geteuid() == 0;
}

// In a child, `--start`: starts the window on the current folder, then tries to save a text on
// the 3rd; prints every box shown (hex), the first cell's text size and the peak memory in KiB.
int RunStartHelper() {
    // Pins the month to May 2006, so that the child opens FNo20065 whatever the real date is.
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    ScriptedUi ui;
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    if (!QTest::qWaitForWindowExposed(dlg.Window())) {
        return 1;
    }
    // Read before the new text is registered, so it tells what start-up loaded: 0 means the month
    // file was missing, empty or not read.
    const qsizetype shown = dlg.Model().Text(0).size();
    Register(dlg, ui, 3, QStringLiteral(u"会議"));
    ui.AnswerNext(IDYES);
    Click(dlg, IDC_SAVE_BUTTON);
    for (const ScriptedUi::Box& box : ui.Boxes()) {
        // Hex keeps a box on one output line even when its text has line breaks, which OutputLines
        // would otherwise split into separate lines.
        std::printf("box %s\n", box.text.toHex().constData());
    }
    std::printf("modified %d\n", dlg.Model().Tracking().scheduleModified);
    std::printf("shown %lld\n", static_cast<long long>(shown));
    dlg.DestroyWindow();
    std::printf("peak %lld\n", static_cast<long long>(PeakKilobytes()));
    std::fflush(stdout);
    return 0;
}

// Collects the values of the lines that begin with the key and a space, in the order printed. For
// example, "box 8140" under the key "box" gives "8140". With no such line the list is empty, so
// callers use value(0) or compare the whole list.
QByteArrayList OutputLines(const ChildResult& child, const QByteArray& key) {
    QByteArrayList values;
    for (const QByteArray& line : child.output.split('\n')) {
        if (line.startsWith(key + ' ')) {
            values += line.mid(key.size() + 1);
        }
    }
    return values;
}

// Brings an expected text into the form in which the child prints its boxes.
QByteArray Hex(const QByteArray& text) {
    return text.toHex();
}

}  // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// ending in `_data` fills the table for the test of the same name, which then runs once for each
// row, so the two names must stay in step.
class FileFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void aFileChangedOnDiskIsAskedAbout_data();
    void aFileChangedOnDiskIsAskedAbout();
    void aFileAboveTheSizeLimitIsLeftAlone_data();
    void aFileAboveTheSizeLimitIsLeftAlone();
    void aSaveTheReaderWouldRefuseIsRefused_data();
    void aSaveTheReaderWouldRefuseIsRefused();
    void startingOnGibibyteFilesTakesLittleMemory();
    void aHardLinkedFileKeepsItsLinks();
    void rootSavingAUsersFileKeepsOwnerAclAndAttributes();
    void aFolderThatRefusesNewFilesGetsTheFileRewrittenInPlace();
    void aFailedInPlaceWritePutsTheFormerContentsBack_data();
    void aFailedInPlaceWritePutsTheFormerContentsBack();
    void aFolderNamedInShiftJisSaves();
    void leftoversOfKilledSavesGoAtStartUp_data();
    void leftoversOfKilledSavesGoAtStartUp();
};

void FileFaultsTest::aFileChangedOnDiskIsAskedAbout_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<bool>("saves");

    // An empty change matches none of the branches in the test, so the file stays as the window
    // read it.
    QTest::newRow("unchanged: the usual question") << "" << IDYES << OverwriteText() << true;
    QTest::newRow("rewritten by another program, Yes replaces it")
        << "rewrite" << IDYES << ChangedQuestion() << true;
    QTest::newRow("rewritten by another program, No keeps it")
        << "rewrite" << IDNO << ChangedQuestion() << false;
    // The contents are still the former ones here. A new modification time alone is enough to
    // bring the other question.
    QTest::newRow("same size, only the time changed")
        << "touch" << IDNO << ChangedQuestion() << false;
    // Size, modification time and inode all match the file that was read. What still differs is
    // the contents and the status change time, which a program cannot put back with utimensat.
    QTest::newRow("same size rewritten in place, its time put back")
        << "rewrite in place" << IDNO << ChangedQuestion() << false;
    QTest::newRow("replaced by another file") << "replace" << IDNO << ChangedQuestion() << false;
    // Unlike the row above, this one has a new inode, because the second file is created while the
    // first still exists and is then renamed over it.
    QTest::newRow("replaced by a file of the same size and time")
        << "replace alike" << IDNO << ChangedQuestion() << false;
    QTest::newRow("made after start-up where none was")
        << "create" << IDNO << ChangedQuestion() << false;
}

void FileFaultsTest::aFileChangedOnDiskIsAskedAbout() {
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(QByteArray, question);
    QFETCH(bool, saves);
    // The "create" row starts in a folder without a month file, so that the file appearing later
    // is one the window has not seen.
    const ShownCalendar::Files files =
        change == "create" ? ShownCalendar::Files{} : ShownCalendar::Files{{"FNo20065", Former()}};
    ShownCalendar cal(files);
    QVERIFY(cal.Start());
    const QByteArray other = Lines(Padded({mb(u8"同期された予定")}));
    if (change == "rewrite") {
        cal.env.WriteFile("FNo20065", other);
    } else if (change == "touch") {
        // UTIME_OMIT leaves the access time alone. The second entry sets the modification time to
        // a fixed moment in 2001, far from the time the window saw.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, kMonthFile.constData(), times, 0), 0);
    } else if (change == "rewrite in place" || change == "replace alike") {
        // What a sync tool that keeps times does: the same size, the former modification time.
        const struct stat former = StatusOf(kMonthFile);
        QByteArray alike = Former();
        alike.replace(mb(u8"前の予定"), mb(u8"次の予定"));
        // The swapped words must have the same length in bytes. If they did not, the size would
        // give the change away and the row would test something easier.
        QCOMPARE(alike.size(), former.st_size);
        if (change == "replace alike") {
            cal.env.WriteFile("FNo20065.new", alike);
            QCOMPARE(::rename("FNo20065.new", kMonthFile.constData()), 0);
        } else {
            // ReadWrite opens the file without emptying it, and writing through the existing file
            // keeps its inode.
            QFile file(QString::fromLatin1(kMonthFile));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(alike), alike.size());
            // QFile buffers its writes, so the file is closed before the time is put back. A flush
            // after utimensat would move the modification time forward again.
            file.close();
        }
        const struct timespec times[2] = {{0, UTIME_OMIT}, former.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, kMonthFile.constData(), times, 0), 0);
    } else if (change == "replace" || change == "create") {
        // "replace" brings in the very same contents under a new inode, while "create" brings in a
        // text the window never loaded.
        cal.env.WriteFile("FNo20065.new", change == "create" ? other : Former());
        QCOMPARE(::rename("FNo20065.new", kMonthFile.constData()), 0);
    }
    // Read after the outside change, so the rows answered No prove that the other program's
    // version survives, not the one loaded at start-up.
    const QByteArray before = cal.env.ReadFile("FNo20065");

    const QByteArrayList boxes = RegisterAndSave(cal, answer);

    // value(0) gives an empty text when no box was shown, so the comparison fails cleanly instead
    // of reading past the end of the list.
    QCOMPARE(boxes.value(0), question);
    if (saves) {
        QCOMPARE(boxes.value(1), SavedText());
        QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
        // The saved file is the one seen now: the next save asks the usual question.
        cal.ui.ClearBoxes();
        cal.ui.AnswerNext(IDNO);
        Click(cal.dlg, IDC_SAVE_BUTTON);
        QCOMPARE(cal.ui.BoxTexts(), QByteArrayList{OverwriteText()});
    } else {
        // After No there is neither a success message nor a second question.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(cal.env.ReadFile("FNo20065"), before);
        QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    }
}

void FileFaultsTest::aFileAboveTheSizeLimitIsLeftAlone_data() {
    QTest::addColumn<QStringList>("large");
    QTest::addColumn<qint64>("size");

    // One byte over is the smallest size that must be refused. Together with the last row, which
    // uses the limit itself, it pins the comparison: the limit is still read, limit + 1 is not.
    const qint64 above = kDataFileSizeLimit + 1;
    QTest::newRow("the month file") << QStringList{"FNo20065"} << above;
    QTest::newRow("the phrase file") << QStringList{kPhraseFileName} << above;
    QTest::newRow("the colour file") << QStringList{"setini"} << above;
    // Named in the order start-up reads them.
    QTest::newRow("all three, named in one message")
        << QStringList{"setini", "FNo20065", kPhraseFileName} << above;
    QTest::newRow("a month file at the limit is read")
        << QStringList{"FNo20065"} << kDataFileSizeLimit;
}

// Each large file is named once at start-up and is never written; the month shows empty and the
// save refuses, the texts staying unsaved.
void FileFaultsTest::aFileAboveTheSizeLimitIsLeftAlone() {
    QFETCH(QStringList, large);
    QFETCH(qint64, size);
    const bool above = size > kDataFileSizeLimit;
    ShownCalendar cal({}, LocalDate{2006, 5, 2});
    // Written in each row, so that the rows about the phrase or colour file still have a readable
    // month to show. In the month rows WriteSparse writes the same text again and stretches the
    // file.
    WriteFile("FNo20065", Former());
    QByteArrayList names;
    for (const QString& name : large) {
        names += name.toLatin1();
        WriteSparse(names.last(), size);
    }
    // Taken before the window starts, so a write during start-up is caught as well as one during
    // the save.
    std::vector<struct stat> before;
    for (const QByteArray& name : names) {
        before.push_back(StatusOf(name));
    }
    QVERIFY(cal.Start());

    const QByteArray told = mb(u8"次のファイルは 16 MiB より大きいため読み込みませんでした。\n"
                               u8"これらのファイルは上書きしません。\n\n") +
                            names.join('\n');
    // A single box lists the files that were left out, one name to a line. At the limit there is
    // no box at all.
    QCOMPARE(cal.ui.BoxTexts(), above ? QByteArrayList{told} : QByteArrayList{});
    const bool monthLarge = large.contains("FNo20065");
    QCOMPARE(cal.dlg.Model().Text(0), monthLarge && above ? QByteArray() : mb(u8"前の予定"));

    const QByteArrayList boxes = RegisterAndSave(cal);
    if (monthLarge && above) {
        QCOMPARE(boxes, QByteArrayList{mb(u8"FNo20065 は 16 MiB より大きいため読み込んでいません。"
                                          u8"\n\nこのファイルは上書きしません。予定は保存されて"
                                          u8"いません。")});
        QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
        // Going to the month again does not name the file a second time.
        cal.ui.ClearBoxes();
        cal.ui.AnswerNext(IDYES);
        Click(cal.dlg, IDC_CONFIRM_BUTTON);
        Click(cal.dlg, IDC_CONFIRM_BUTTON);
        QVERIFY(!cal.ui.BoxTexts().contains(told));
    } else if (monthLarge) {
        QCOMPARE(boxes, (QByteArrayList{OverwriteText(), SavedText()}));
    }
    // The row at the limit is left out by `above`, since its file really is saved and so does
    // change. For the others, a rewrite would show in the size or the time and a replacement in
    // the inode.
    for (std::size_t at = 0; at < before.size() && above; ++at) {
        const struct stat now = StatusOf(names[static_cast<qsizetype>(at)]);
        QCOMPARE(now.st_size, before[at].st_size);
        QCOMPARE(now.st_mtim.tv_nsec, before[at].st_mtim.tv_nsec);
        QCOMPARE(now.st_ino, before[at].st_ino);
    }
}

void FileFaultsTest::aSaveTheReaderWouldRefuseIsRefused_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("lineEnd");
    // The save writes two bytes of line end for each cell. With limit L the long text has L -
    // kGridCells bytes; adding 4 for the new text and 2 * kGridCells for the ends gives L +
    // kGridCells + 4. One byte under the limit gives one less.
    QTest::newRow("at the limit, with LF line ends") << kDataFileSizeLimit << QByteArray("\n");
    QTest::newRow("one byte under the limit") << kDataFileSizeLimit - 1 << QByteArray("\n");
    // These line ends already take two bytes, so only the new text adds to the size: L becomes L +
    // 4. This is the tightest of the three rows.
    QTest::newRow("at the limit, with CR LF") << kDataFileSizeLimit << QByteArray("\r\n");
}

// A month file the window could read, grown by the save past what it will read: the save says
// the size and writes nothing, the texts staying unsaved, so the month is never locked out.
void FileFaultsTest::aSaveTheReaderWouldRefuseIsRefused() {
    QFETCH(qint64, size);
    QFETCH(QByteArray, lineEnd);
    const qsizetype ends = lineEnd.size() * kGridCells;
    // Leaves exactly enough room for the line ends, so that the whole file comes to the wanted
    // size.
    const QByteArray longText(static_cast<qsizetype>(size) - ends, 'a');
    const QByteArray former = Lines(Padded({longText}), lineEnd);
    QCOMPARE(former.size(), size);
    ShownCalendar cal({{"FNo20065", former}});
    QVERIFY(cal.Start());
    QCOMPARE(cal.ui.BoxTexts(), QByteArrayList{});
    const struct stat before = StatusOf(kMonthFile);

    const QByteArrayList boxes = RegisterAndSave(cal);

    const qint64 saved = longText.size() + mb(u8"会議").size() + 2 * kGridCells;
    // The whole list is compared, so the refusal must come without an overwrite question before
    // it.
    QCOMPARE(boxes, QByteArrayList{mb(u8"FNo20065 は保存すると ") + QByteArray::number(saved) +
                                   mb(u8" バイトになり、16 MiB を超えるため保存しません。\n\n"
                                      u8"予定は保存されていません。")});
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    // An unchanged inode and time show that the refusal came before the file was written or
    // replaced.
    const struct stat after = StatusOf(kMonthFile);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// The memory a start on 1 GiB files takes beyond a start on an empty folder, measured in the
// child itself; the window must not read them.
void FileFaultsTest::startingOnGibibyteFilesTakesLittleMemory() {
    TestEnvironment env;
    QVERIFY(QDir().mkdir("empty"));
    QVERIFY(QDir().mkdir("large"));
    constexpr qint64 kGibibyte = qint64{1} << 30;
    WriteSparse("large/FNo20065", kGibibyte);
    WriteSparse("large/listbox.txt", kGibibyte);
    // exec puts the program in the shell's place, so the exit code is that of the program itself.
    const QString start = QStringLiteral("exec \"$0\" --start");
    const ChildResult empty = RunScript({}, start, env.Path() + "/empty");
    const ChildResult large = RunScript({}, start, env.Path() + "/large");
    QVERIFY(empty.finished && large.finished);
    QCOMPARE(empty.exitCode, 0);
    QCOMPARE(large.exitCode, 0);
    QCOMPARE(OutputLines(large, "shown"), QByteArrayList{"0"});
    QCOMPARE(OutputLines(large, "modified"), QByteArrayList{"1"});
    // One box names the files left out at start-up and the other refuses the save.
    QCOMPARE(OutputLines(large, "box").size(), 2);
    const qint64 emptyPeak = OutputLines(empty, "peak").value(0).toLongLong();
    const qint64 largePeak = OutputLines(large, "peak").value(0).toLongLong();
    qInfo("peak memory: %lld KiB on an empty folder, %lld KiB on two 1 GiB files",
          static_cast<long long>(emptyPeak), static_cast<long long>(largePeak));
    // 64 MiB of room for ordinary variation, in KiB as the child reports it. Reading just one of
    // the files whole would add 1,048,576 KiB, sixteen times as much.
    constexpr qint64 kSlackKb = 64 * 1024;
    // A missing or unreadable peak line turns into 0. Without this check two such zeros would pass
    // the comparison below.
    QVERIFY(emptyPeak > 0);
    QVERIFY(largePeak <= emptyPeak + kSlackKb);
    QCOMPARE(StatusOf("large/FNo20065").st_size, kGibibyte);
}

void FileFaultsTest::aHardLinkedFileKeepsItsLinks() {
    ShownCalendar cal({{"FNo20065", Former()}});
    // Renaming a new file over this one would leave the second name on the old contents. The save
    // therefore has to write into the existing inode, which the checks below confirm from both
    // names.
    QCOMPARE(::link(kMonthFile.constData(), "other-name"), 0);
    QVERIFY(cal.Start());
    const ino_t inode = StatusOf(kMonthFile).st_ino;

    QCOMPARE(RegisterAndSave(cal), (QByteArrayList{OverwriteText(), SavedText()}));

    QCOMPARE(cal.env.ReadFile("FNo20065"), Saved());
    QCOMPARE(cal.env.ReadFile("other-name"), Saved());
    QCOMPARE(StatusOf(kMonthFile).st_ino, inode);
    QCOMPARE(StatusOf(kMonthFile).st_nlink, nlink_t{2});
    // The full list also shows that no temporary or backup file stays behind.
    QCOMPARE(cal.env.Files(), (QStringList{"FNo20065", "listbox.txt", "other-name"}));
}

void FileFaultsTest::rootSavingAUsersFileKeepsOwnerAclAndAttributes() {
    if (!IsRoot()) {
        QSKIP("only root may save another user's file");
    }
    ShownCalendar cal({{"FNo20065", Former()}}, LocalDate{2006, 5, 2});
    constexpr uid_t kUser = 65534;
    QCOMPARE(::chown(kMonthFile.constData(), kUser, kUser), 0);
    QCOMPARE(::chmod(kMonthFile.constData(), 0640), 0);
    // Attributes and ACLs depend on the file system, so failing to set them skips the test. The
    // size 4 stores "kept" without its closing zero byte.
    if (QProcess::execute("setfacl", {"-m", "u:root:rw,g:root:r", "FNo20065"}) != 0 ||
        ::setxattr(kMonthFile.constData(), "user.okurimo", "kept", 4, 0) != 0) {
        QSKIP("this file system holds no ACLs or extended attributes (or setfacl is missing)");
    }
    const QByteArray acl = Attribute(kMonthFile, "system.posix_acl_access");
    // Taken after setfacl, because the ACL mask shows as the group bits of the mode: the entry
    // u:root:rw widens the mask to rw, which turns 0640 into 0660.
    const struct stat before = StatusOf(kMonthFile);
    QVERIFY(cal.Start());

    QCOMPARE(RegisterAndSave(cal), (QByteArrayList{OverwriteText(), SavedText()}));

    const struct stat after = StatusOf(kMonthFile);
    QCOMPARE(cal.env.ReadFile("FNo20065"), Saved());
    QCOMPARE(after.st_uid, kUser);
    QCOMPARE(after.st_gid, gid_t{kUser});
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(Attribute(kMonthFile, "system.posix_acl_access"), acl);
    QCOMPARE(Attribute(kMonthFile, "user.okurimo"), QByteArray("kept"));
    // Replaced whole, not rewritten: the folder allowed the atomic save.
    QVERIFY(after.st_ino != before.st_ino);
}

void FileFaultsTest::aFolderThatRefusesNewFilesGetsTheFileRewrittenInPlace() {
    ShownCalendar cal({{"FNo20065", Former()}});
    QVERIFY(cal.Start());
    // An immutable folder refuses to have names added, removed or renamed, even for root, but the
    // contents of the files in it can still be written.
    if (QProcess::execute("chattr", {"+i", cal.env.Path()}) != 0) {
        QSKIP("chattr +i is not available here (needs root and a file system that has it)");
    }
    const QByteArrayList boxes = RegisterAndSave(cal);
    // Must run before the first check. A failing QCOMPARE returns at once, and a folder still
    // immutable could not be cleared away afterwards.
    QProcess::execute("chattr", {"-i", cal.env.Path()});

    QCOMPARE(boxes, (QByteArrayList{OverwriteText(), SavedText()}));
    QCOMPARE(cal.env.ReadFile("FNo20065"), Saved());
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
    QCOMPARE(cal.env.Files(), (QStringList{"FNo20065", "listbox.txt"}));
}

void FileFaultsTest::aFailedInPlaceWritePutsTheFormerContentsBack_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("backupStays");

    // The first write into the month file fails; putting the former bytes back works.
    QTest::newRow("one failing write: the file is put back and the backup goes")
        << "pwrite64:error=ENOSPC:when=1" << false;
    // Every write into it fails: nothing was changed, and the backup beside it stays.
    QTest::newRow("every write failing: the backup stays beside the file")
        << "pwrite64:error=ENOSPC" << true;
}

void FileFaultsTest::aFailedInPlaceWritePutsTheFormerContentsBack() {
    QFETCH(QString, fault);
    QFETCH(bool, backupStays);
    // The path filter limits the fault to the month file, so writing the backup still works. The @
    // stands for the environment's folder, which does not exist yet at this point and is filled in
    // below.
    const QStringList wrapper = Inject(fault, {"-e", "trace=pwrite64", "-P", "@/work/FNo20065"});
    const QString missing = MissingWrapper(wrapper);
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    QVERIFY(QDir().mkdir("work"));
    env.WriteFile("work/FNo20065", Former());
    // A second name makes the save write in place.
    QCOMPARE(::link("work/FNo20065", "work/link"), 0);
    QStringList command = wrapper;
    for (QString& argument : command) {
        argument.replace('@', env.Path());
    }
    const ChildResult child = RunScript(command, "cd work && exec \"$0\" --start", env.Path());
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    // The child answers Yes to the question, so the save goes ahead and the next box reports its
    // failure.
    QCOMPARE(OutputLines(child, "box"),
             (QByteArrayList{Hex(OverwriteText()), Hex(CannotCreateText())}));
    QCOMPARE(OutputLines(child, "modified"), QByteArrayList{"1"});
    QCOMPARE(env.ReadFile("work/FNo20065"), Former());
    // Both names share one inode, so a half-written file would show under this one too.
    QCOMPARE(env.ReadFile("work/link"), Former());
    QCOMPARE(env.Exists("work/FNo20065.backup"), backupStays);
    if (backupStays) {
        QCOMPARE(env.ReadFile("work/FNo20065.backup"), Former());
    }
}

// The folder's name is Shift-JIS bytes, no UTF-8: the save must never go through it as text.
void FileFaultsTest::aFolderNamedInShiftJisSaves() {
    ShownCalendar cal({}, LocalDate{2006, 5, 2});
    const QByteArray folder = mb(u8"予定表");
    // Makes sure the name really fails to survive a trip through UTF-8; otherwise the test would
    // prove nothing.
    QVERIFY(QString::fromUtf8(folder).toUtf8() != folder);
    // The system calls take the raw bytes, whereas QDir would need the name as text. The window
    // starts after chdir and works in this folder.
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QCOMPARE(::chdir(folder.constData()), 0);
    WriteFile("FNo20065", Former());
    QVERIFY(cal.Start());

    QCOMPARE(RegisterAndSave(cal), (QByteArrayList{OverwriteText(), SavedText()}));

    QCOMPARE(Contents("FNo20065"), Saved());
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be
    // noticed.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
             (QStringList{"FNo20065", "listbox.txt"}));
}

void FileFaultsTest::leftoversOfKilledSavesGoAtStartUp_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");

    // The names that are removed share a shape: a data file's name, a dot and six letters, with a
    // capital somewhere after the first. "pFNoqQ" fits; the rows further down each miss one part
    // of it.
    QTest::newRow("a month file's") << QByteArray("FNo20065.pFNoqQ") << "file" << true;
    QTest::newRow("the phrase file's") << QByteArray("listbox.txt.abCdef") << "file" << true;
    QTest::newRow("the colour file's") << QByteArray("setini.QWErty") << "file" << true;
    QTest::newRow("another month's") << QByteArray("FNo200611.zzZZzz") << "file" << true;
    QTest::newRow("the unsaved texts' file's")
        << QByteArray("okurimo-recovery.txt.xYzabc") << "file" << true;
    QTest::newRow("the calendar id's") << QByteArray("calendar-id.AbCdEf") << "file" << true;
    QTest::newRow("the published list's")
        << QByteArray("caldav-published.qwErty") << "file" << true;
    QTest::newRow("one made after the start stays")
        << QByteArray("FNo20065.pFNoqQ") << "future" << false;
    QTest::newRow("a folder of that name stays")
        << QByteArray("FNo20065.pFNoqQ") << "folder" << false;
    QTest::newRow("a link of that name stays") << QByteArray("FNo20065.pFNoqQ") << "link" << false;
    QTest::newRow("a person's backup stays") << QByteArray("FNo20065.backup") << "file" << false;
    // Six letters, but the only capital is the first, as a person might write it, so the name does
    // not count as a leftover.
    QTest::newRow("a capitalised word stays") << QByteArray("setini.Before") << "file" << false;
    QTest::newRow("five letters stay") << QByteArray("FNo20065.pFNoq") << "file" << false;
    QTest::newRow("a digit among them stays") << QByteArray("FNo20065.pFNo1Q") << "file" << false;
    // The suffix fits, but 13 is no month, so the part before the dot is not a data file's name.
    QTest::newRow("no month's name stays") << QByteArray("FNo200613.pFNoqQ") << "file" << false;
    QTest::newRow("another file's stays") << QByteArray("notes.txt.pFNoqQ") << "file" << false;
}

void FileFaultsTest::leftoversOfKilledSavesGoAtStartUp() {
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    ShownCalendar cal({{"FNo20065", Former()}}, LocalDate{2006, 5, 2});
    if (kind == "folder") {
        QCOMPARE(::mkdir(name.constData(), 0755), 0);
    } else if (kind == "link") {
        // The link points at the month file, so the last check of the test also shows that its
        // target was left alone.
        QCOMPARE(::symlink("FNo20065", name.constData()), 0);
    } else {
        cal.env.WriteFile(QString::fromLatin1(name), "half a save");
        // The past time makes the file clearly older than the start of the window, the future one
        // an hour newer, as if another running window were in the middle of a save.
        const struct timespec past[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        const struct timespec future[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), kind == "future" ? future : past, 0), 0);
    }
    QVERIFY(cal.Start());

    struct stat status {};
    // lstat looks at the entry itself, so in the link row it is the link that is checked and not
    // the file behind it.
    QCOMPARE(::lstat(name.constData(), &status) == 0, !removed);
    QCOMPARE(cal.env.ReadFile("FNo20065"), Former());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The child leaves before Qt Test starts, so its output holds just the helper's lines. Other
    // arguments go on to Qt Test, which can use them to pick single tests.
    if (argc == 2 && qstrcmp(argv[1], "--start") == 0) {
        return RunStartHelper();
    }
    FileFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filefaults.moc"
