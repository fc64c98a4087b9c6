// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/RecoveryFile.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "platform/WinApp.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ChildProcess.h"
#include "support/ExpectedTexts.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"
#include "support/TypedItem.h"
#include "support/Typing.h"
#include "tasks/ProcessSignals.h"

// Every write of a whole data file, through the calendar window's own handler, under every fault
// a disk or a user can cause. A child process starts the window on the folder, lets the fault
// happen (`--break`), tries the operation, takes the fault away (`--repair`) and tries again; it
// reports the folder before and after each try and what the user was shown.

namespace {

// The values count up from 0 and serve as numbers: they index kOperationNames, drive the row loop,
// and travel to the child process as the argument of --helper. A new operation needs a name at the
// same position, a higher loop bound and a case in each switch below.
enum class Operation { MonthSave, PhraseAdd, PhraseRemoval, ColorSave };

const char* const kOperationNames[] = {"month", "add", "remove", "colors"};

// Every cell gets a text of its own, numbered from 0, so a text saved into the wrong cell shows up
// in the comparison and not only a lost one.
QByteArray FormerMonth() {
    QByteArray bytes;
    for (int cell = 0; cell < kGridCells; ++cell) {
        bytes += mb(u8"予定") + QByteArray::number(cell) + "\r\n";
    }
    return bytes;
}

// These differ from the bytes a colour save leaves, "4\r\n3\r\n", so a save that did nothing
// cannot pass for a successful one.
const QByteArray kFormerColors = "3\r\n4\r\n";

// The unit in which the small disk gives out room.
constexpr qsizetype kFileSystemBlock = 4096;

// The order matters: the removal takes the first phrase, so the other two, in this order, are what
// must remain.
QByteArray FormerPhrases() {
    return mb(u8"朝会\r\n昼食\r\n夕会\r\n");
}

// The plain name inside the data folder, which also replaces FILE in the scripts. The year and
// month must agree with the date RunHelper fixes and with the month file the test writes before
// the child starts.
QByteArray DataFileName(Operation operation) {
    switch (operation) {
        case Operation::MonthSave:
            return MonthFileName(2006, 5);
        case Operation::PhraseAdd:
        case Operation::PhraseRemoval:
            return kPhraseFileName;
        case Operation::ColorSave:
            return "setini";
    }
    return {};
}

QString RegisteredText() {
    return QStringLiteral(u"会議");
}

QString AddedPhrase() {
    return QStringLiteral(u"追加");
}

// What the data file holds after the operation succeeded on `before`; `loaded` tells whether
// start-up found the former file.
QByteArray SavedContents(Operation operation, const QByteArray& before, bool loaded) {
    // The expected bytes follow from where each operation takes its data. A month save and a
    // removal write what the window holds in memory, so with nothing loaded only the new text, or
    // nothing at all, remains. An addition appends, so it depends on the bytes already in the file
    // and not on what was loaded.
    switch (operation) {
        case Operation::MonthSave: {
            std::array<QByteArray, kGridCells> texts;
            const QByteArrayList lines = FormerMonth().split('\n');
            // Splitting at the line feed leaves a carriage return on each piece, which is chopped
            // off here, and one empty piece after the last line, which the bound leaves out. When
            // the former file was not loaded the loop does not run and the texts stay empty.
            for (int cell = 0; loaded && cell < kGridCells; ++cell) {
                texts[static_cast<size_t>(cell)] = lines[cell].chopped(1);
            }
            // Cell 3 is the one Perform clicks for the month save; the two numbers must stay the
            // same.
            texts[3] = ToCp932(RegisteredText());
            return FormatMonthFile(texts);
        }
        case Operation::PhraseAdd:
            return before + ToCp932(AddedPhrase()) + "\r\n";
        case Operation::PhraseRemoval:
            return loaded ? mb(u8"昼食\r\n夕会\r\n") : QByteArray();
        case Operation::ColorSave:
            return "4\r\n3\r\n";
    }
    return {};
}

// One line per message box, its line breaks written as \n.
QByteArray Describe(const QByteArray& text, const QByteArray& caption, UINT type) {
    // Expected and reported boxes both pass through here, so they compare as plain lines. The line
    // breaks are replaced last, over the whole line, because the report is read back line by line
    // and a break in the text would split one box into two.
    QByteArray line = "box " + FromCp932(text).toUtf8() + " | " + FromCp932(caption).toUtf8() +
                      " | " + QByteArray::number(type);
    return line.replace('\n', "\\n");
}

// The month save asks before it overwrites: the usual question, or, when the file's status changed
// since it was read, whether to overwrite the changed file.
QByteArrayList Boxes(Operation operation, bool fails, bool asks, bool changed = false) {
    const QByteArray title = AfxGetApp()->AppTitle();
    QByteArrayList boxes;
    switch (operation) {
        case Operation::MonthSave:
            if (asks) {
                boxes += Describe(changed ? mb(u8"このファイルは読み込んだ後に変更されています。"
                                               u8"上書きしますか？")
                                          : OverwriteText(),
                                  OverwriteCaption(), MB_YESNO);
            }
            boxes += fails ? Describe(CannotCreateText(), title, MB_OK)
                           : Describe(SavedText(), SavedCaption(), MB_OK);
            break;
        case Operation::PhraseAdd:
            boxes += fails
                         ? Describe(CannotOpenText(), title, MB_OK)
                         : Describe(mb(u8"リストに追加しました。　　　　　　\n\n次回、本プログラム"
                                       u8"起動時にリストボックスに追加されます。"),
                                    mb(u8"次回起動時追加されてます"), MB_OK);
            break;
        case Operation::PhraseRemoval:
            boxes += fails
                         ? Describe(CannotOpenText(), title, MB_OK)
                         : Describe(mb(u8"リストから削除しました。　　　　　　\n\n次回、本プログラ"
                                       u8"ム起動時にリストボックスから削除されます。"),
                                    mb(u8"次回起動時削除されてます"), MB_OK);
            break;
        case Operation::ColorSave:
            if (fails) {
                boxes += Describe(mb(u8"設定を保存出来ません。"), title, MB_OK);
            }
            break;
    }
    return boxes;
}

// One entry of the folder, links not followed: a file with its mode and bytes, a link with its
// target, anything else by its kind.
QByteArray EntryLine(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        return name + " missing";
    }
    // Only regular files are opened. Opening a FIFO to read it would wait for a writer and hang
    // the child.
    if (S_ISREG(status.st_mode)) {
        QFile file(path);
        // A file that cannot be read is reported as "?", which becomes 3f in the entry.
        // Hexadecimal keeps the bytes free of spaces and line breaks, on which the entries and the
        // report are split.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        return name + " file " + QByteArray::number(status.st_mode & 07777, 8) + " " +
               bytes.toHex();
    }
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        // readlink writes no terminating zero, so the length it returns bounds the target; its -1
        // on failure becomes an empty target.
        return name + " link " + QByteArray(target, std::max<ssize_t>(length, 0));
    }
    if (S_ISCHR(status.st_mode)) {
        return name + " device " + QByteArray::number(major(status.st_rdev)) + ":" +
               QByteArray::number(minor(status.st_rdev));
    }
    return name + (S_ISDIR(status.st_mode)    ? " folder"
                   : S_ISFIFO(status.st_mode) ? " fifo"
                                              : " other");
}

QByteArrayList Snapshot() {
    QByteArrayList entries;
    // Hidden and system entries are included so that a leftover temporary file, a FIFO, a device
    // or a dangling link is listed too. The names are relative to the current folder, which the
    // scripts make the data folder before they start the helper.
    QDirIterator it(".", QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries += EntryLine(it.next().mid(2));
    }
    // A folder is read in no fixed order; sorted lists can be compared as a whole.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// This must give the same line as EntryLine does for a regular file, since expected entries built
// here are compared with reported ones.
QByteArray FileEntry(const QByteArray& path, int mode, const QByteArray& bytes) {
    return path + " file " + QByteArray::number(mode, 8) + " " + bytes.toHex();
}

QLineEdit* ComboEdit(CDialog& input) {
    return static_cast<QComboBox*>(input.GetDlgItem(IDC_SCHEDULE_COMBO)->Widget())->lineEdit();
}

void Type(CDialog& input, const QString& text) {
    input.Window()->show();
    QLineEdit* edit = ComboEdit(input);
    edit->setFocus();
    // With the former text selected, the typed text replaces it instead of being added to it.
    edit->selectAll();
    TypeText(edit, text);
}

// Does what the user does for the operation and returns what the message boxes said.
QByteArrayList Perform(CCalendarDlg& dlg, Operation operation) {
    ScriptedUi ui;
    switch (operation) {
        case Operation::MonthSave:
            ui.OnNextDialog([](CDialog& input) {
                Type(input, RegisteredText());
                Click(input, IDOK);
            });
            ClickDayNumber(dlg, 3);
            ui.AnswerNext(IDYES);
            Click(dlg, IDC_SAVE_BUTTON);
            break;
        case Operation::PhraseAdd:
            ui.OnNextDialog([](CDialog& input) {
                Type(input, AddedPhrase());
                Click(input, IDC_ADD_PHRASE_BUTTON);
            });
            ClickDayNumber(dlg, 3);
            break;
        case Operation::PhraseRemoval:
            // The first phrase is chosen from the list; with nothing listed it is typed instead.
            ui.OnNextDialog([](CDialog& input) {
                if (g_phraseTable[0][0] != '\0') {
                    TypedItem<CComboBox>(input, IDC_SCHEDULE_COMBO)->SetCurSel(0);
                } else {
                    Type(input, QStringLiteral(u"朝会"));
                }
                Click(input, IDC_REMOVE_PHRASE_BUTTON);
            });
            ClickDayNumber(dlg, 3);
            break;
        case Operation::ColorSave:
            ui.OnNextDialog([](CDialog& settings) {
                Click(settings, IDC_BACKGROUND_GREY);
                Click(settings, IDC_TODAY_GREY);
                Click(settings, IDOK);
            });
            Click(dlg, IDC_SETTINGS_LABEL);
            break;
    }
    QByteArrayList boxes;
    for (const ScriptedUi::Box& box : ui.Boxes()) {
        boxes += Describe(box.text, box.caption, box.type);
    }
    return boxes;
}

QByteArray MonthState(CCalendarDlg& dlg) {
    ScriptedUi closeUi;
    const bool closes = AllowClose(dlg);
    return "modified " + QByteArray::number(dlg.Model().Tracking().scheduleModified) + " saved " +
           QByteArray::number(dlg.Model().Tracking().monthSaved) + " closeAsks " +
           QByteArray::number(closeUi.Boxes().size()) + " closes " + QByteArray::number(closes);
}

// An empty command counts as success, so a row may leave out --break or --repair. The command runs
// in the helper's current folder, which lets the scripts use plain file names.
bool RunShell(const QString& command) {
    return command.isEmpty() || QProcess::execute("sh", {"-c", command}) == 0;
}

// A limit on the size of the files this process writes: the soft limit, up to the hard one.
bool LimitFileSize(rlim_t bytes) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return false;
    }
    // The hard limit is kept as it was read. The soft limit can be lifted to unlimited only if the
    // hard one is unlimited too, which is why the prlimit row sets just the soft limit.
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

struct HelperOptions {
    Operation operation = Operation::MonthSave;
    QString breakCommand;
    QString repairCommand;
};

// Writes the form Sections reads back: a name in square brackets, then one line for each item. An
// item must hold no line break and must not itself begin and end with brackets.
void Print(const QByteArray& section, const QByteArrayList& lines) {
    std::fputs(("[" + section + "]\n").constData(), stdout);
    for (const QByteArray& line : lines) {
        std::fputs((line + '\n').constData(), stdout);
    }
}

// The second snapshot is taken last, so it also shows anything that the question about closing
// might have done to the folder.
void Attempt(CCalendarDlg& dlg, Operation operation, const QByteArray& number) {
    Print("before " + number, Snapshot());
    Print("boxes " + number, Perform(dlg, operation));
    if (operation == Operation::MonthSave) {
        Print("state " + number, {MonthState(dlg)});
    }
    Print("after " + number, Snapshot());
}

int RunHelper(const HelperOptions& options) {
    // The date comes before the window is created, so that the window opens on May 2006, the month
    // whose file the test has prepared.
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    // The program ignores SIGXFSZ itself; a helper that found it ignored would hide a program
    // that does not.
    struct sigaction fileSizeSignal {};
    if (::sigaction(SIGXFSZ, nullptr, &fileSizeSignal) != 0 ||
        fileSizeSignal.sa_handler != SIG_DFL) {
        std::fputs("SIGXFSZ is not at its default\n", stderr);
        return 1;
    }
    // With the signal ignored, a write beyond the size limit fails with an error the program can
    // report; at its default the signal would end the process.
    IgnoreFileSizeSignal();
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    if (!QTest::qWaitForWindowExposed(dlg.Window())) {
        return 1;
    }
    const rlim_t unlimited = RLIM_INFINITY;
    // The window has read its files by now, so a fault from --break meets a program that has
    // loaded the former contents. A fault that must be there at start-up is arranged by the script
    // before the helper runs. A fault that cannot be set up ends with the code the test turns into
    // a skip, not a failure.
    if (!RunShell(options.breakCommand)) {
        std::fputs("the fault could not be set up\n", stderr);
        dlg.DestroyWindow();
        return kMechanismMissing;
    }
    Attempt(dlg, options.operation, "1");
    // The size limit is lifted in every run, as it has no repair command of its own. If either
    // step fails, the second try would still meet the fault, so the helper gives up.
    if (!RunShell(options.repairCommand) || !LimitFileSize(unlimited)) {
        dlg.DestroyWindow();
        return 1;
    }
    Attempt(dlg, options.operation, "2");
    dlg.DestroyWindow();
    std::fflush(stdout);
    return 0;
}

QMap<QByteArray, QByteArrayList> Sections(const QByteArray& output) {
    QMap<QByteArray, QByteArrayList> sections;
    QByteArray current;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith('[') && line.endsWith(']')) {
            current = line.mid(1, line.size() - 2);
            // Naming the key creates the section, so one without lines, such as the boxes of a
            // silent colour save, is present with an empty list.
            sections[current];
        } else if (!line.isEmpty()) {
            sections[current] += line;
        }
    }
    return sections;
}

// The snapshot with the data file's entry set to the bytes a successful save leaves.
QByteArrayList WithSaved(QByteArrayList entries, const QByteArray& path, const QByteArray& bytes,
                         int newFileMode) {
    // A file that is already there keeps its mode through a save; the mode for new files counts
    // only when there was none or something else stood in its place.
    int mode = newFileMode;
    // The loop runs from the end because removing an entry shifts the ones after it. The space
    // after the path keeps longer names that begin the same way, such as a file inside a folder of
    // that name, from matching.
    for (qsizetype at = entries.size() - 1; at >= 0; --at) {
        if (entries[at].startsWith(path + " ")) {
            if (entries[at].startsWith(path + " file ")) {
                // The third field is the mode in octal: from "setini file 644 ..." it reads 644,
                // which is 420 in decimal.
                mode = entries[at].split(' ')[2].toInt(nullptr, 8);
            }
            entries.removeAt(at);
        }
    }
    entries += FileEntry(path, mode, bytes);
    std::sort(entries.begin(), entries.end());
    return entries;
}

QByteArray ContentsIn(const QByteArrayList& entries, const QByteArray& path) {
    for (const QByteArray& entry : entries) {
        if (entry.startsWith(path + " file ")) {
            // The fourth field holds the bytes. An empty file's entry ends in a space, so the
            // field is empty, and the result is the same as for a path that is not listed as a
            // regular file.
            return QByteArray::fromHex(entry.split(' ').value(3));
        }
    }
    return {};
}

int NewFileMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives new
    // files the mode 644. The child inherits the same mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(0666 & ~mask);
}

}  // namespace

class FaultTest : public QObject {
    Q_OBJECT
  private slots:
    void everyFaultLeavesTheFormerFileAndTheNextSaveWorks_data();
    void everyFaultLeavesTheFormerFileAndTheNextSaveWorks();
};

void FaultTest::everyFaultLeavesTheFormerFileAndTheNextSaveWorks_data() {
    // The script runs under the wrapper in a folder holding "work", the data folder with the
    // three former files, and starts the helper where HELPER stands. FILE stands for the data
    // file of the operation, as a plain name.
    QTest::addColumn<int>("operation");
    // The command the script runs under; an empty list means none. An @ in an argument stands for
    // the test's own folder, which is known only when the row runs.
    QTest::addColumn<QStringList>("wrapper");
    QTest::addColumn<QString>("script");
    // Whether the first try is expected to fail. Some faults do not stop a save, and their rows
    // expect both tries to succeed.
    QTest::addColumn<bool>("firstFails");
    QTest::addColumn<bool>("loaded");
    // Where the bytes really lie, relative to the data folder. It differs from the data file's
    // name only in the row with the symbolic link.
    QTest::addColumn<QByteArray>("dataPath");
    QTest::addColumn<QByteArray>("phrases");

    // HELPER stands last so that a row can append its --break and --repair options. With exec the
    // helper takes the shell's place and its exit code becomes the script's.
    const QString inWork = QStringLiteral("cd work && exec HELPER");
    // The data folder is copied to a 64 KB disk, which dd fills until no room is left; dd then
    // ends with an error, hence the closing true. The filler lies beside the data folder, outside
    // the snapshots. The helper's exit code is kept in status because the commands that copy the
    // folder back and unmount the disk would replace it.
    const QString smallDisk =
        QStringLiteral(
            "mkdir disk && mount -t tmpfs -o size=64k okurimo disk || exit %1\n"
            "cp -a work disk/ && cd disk/work || exit 1\n"
            "HELPER --break 'dd if=/dev/zero of=../fill bs=1k 2>/dev/null; true'"
            " --repair 'rm ../fill'\n"
            "status=$?\ncd ../.. && rm -rf work && cp -a disk/work . && umount disk && rmdir disk\n"
            "exit $status\n")
            .arg(kMechanismMissing);
    // Mounting the folder onto itself makes it a mount that can turn read-only without the rest of
    // the disk. The cd has to follow the mount, or the helper would stand in the folder underneath
    // and not notice the change.
    const QString readOnlyMount = QStringLiteral(
                                      "mount --bind work work || exit %1\ncd work && exec HELPER"
                                      " --break 'mount -o remount,bind,ro \"$PWD\"'"
                                      " --repair 'mount -o remount,bind,rw \"$PWD\"'")
                                      .arg(kMechanismMissing);
    // The first argument is the command that puts something else in the file's place, the second
    // the exit code if that fails. It happens before the helper starts, so these rows have nothing
    // loaded. The repair removes it, and the second try creates a new file.
    const QString node = QStringLiteral(
        "cd work && rm FILE && %1 || exit %2\n"
        "exec HELPER --repair 'rm -r FILE'");

    for (int op = 0; op < 4; ++op) {
        const auto operation = static_cast<Operation>(op);
        const QByteArray file = DataFileName(operation);
        // Adding a phrase appends to the file; the other three write it anew. This decides below
        // how much room, which size limit and which failing call make the operation fail.
        const bool saves = operation != Operation::PhraseAdd;
        const auto row = [&](const char* fault) {
            return &(
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(fault, kOperationNames[op])))
                << op);
        };
        // An append that fits into the last block of the file needs no room on the disk: the
        // phrase file fills its block whole.
        QByteArray blockOfPhrases = FormerPhrases();
        blockOfPhrases += QByteArray(kFileSystemBlock - blockOfPhrases.size() - 2, 'x') + "\r\n";
        *row("full disk") << Unshare() << smallDisk << true << true << file
                          << (saves ? FormerPhrases() : blockOfPhrases);
        // A third of the new bytes fit; an append starts at the end of the former file. The
        // limit holds from the start, with SIGXFSZ at its default; the hard limit stays open
        // for the repair.
        const qsizetype limit = (saves ? 0 : FormerPhrases().size()) + 3;
        *row("write cut short by the file size limit")
            << QStringList{"prlimit", QStringLiteral("--fsize=%1:unlimited").arg(limit)} << inWork
            << true << true << file << FormerPhrases();
        // A save puts its new file in place by a rename, so that is the call to fail. An append
        // renames nothing, so its write to the data file fails instead.
        if (saves) {
            *row("failing rename")
                << AimedFault("rename-fails-once", "@/work/" + QString::fromLatin1(file)) << inWork
                << true << true << file << FormerPhrases();
        } else {
            *row("failing write") << Inject("write:error=EIO:when=1",
                                            {"-e", "trace=write", "-P",
                                             "@/work/" + QString::fromLatin1(file)})
                                  << inWork << true << true << file << FormerPhrases();
        }
        *row("failing sync") << AimedFault("sync-fails-once", "@/work/" + QString::fromLatin1(file))
                             << inWork << true << true << file << FormerPhrases();
        *row("read-only mount of the folder")
            << Unshare() << readOnlyMount << true << true << file << FormerPhrases();
        // The file may still be written: a save rewrites it in place, as an append does.
        *row("folder without write permission")
            << WithoutFileCapabilities() << inWork + " --break 'chmod 555 .' --repair 'chmod 755 .'"
            << false << true << file << FormerPhrases();
        *row("read-only file") << WithoutFileCapabilities()
                               << inWork + " --break 'chmod 444 FILE' --repair 'chmod 644 FILE'"
                               << true << true << file << FormerPhrases();
        *row("a folder where the file should be")
            << QStringList{}
            << node.arg("mkdir FILE && cp ../former FILE/inside").arg(kMechanismMissing) << true
            << false << file << FormerPhrases();
        *row("a FIFO where the file should be")
            << QStringList{} << node.arg("mkfifo FILE").arg(kMechanismMissing) << true << false
            << file << FormerPhrases();
        *row("a device where the file should be")
            << QStringList{} << node.arg("mknod FILE c 1 3").arg(kMechanismMissing) << true << false
            << file << FormerPhrases();
        *row("a symbolic link as the data file")
            << QStringList{}
            << "cd work && mkdir store && mv FILE store/ && ln -s store/FILE FILE && exec HELPER"
            << false << true << "store/" + file << FormerPhrases();
    }
}

void FaultTest::everyFaultLeavesTheFormerFileAndTheNextSaveWorks() {
    QFETCH(int, operation);
    QFETCH(QStringList, wrapper);
    QFETCH(QString, script);
    QFETCH(bool, firstFails);
    QFETCH(bool, loaded);
    QFETCH(QByteArray, dataPath);
    QFETCH(QByteArray, phrases);
    const auto op = static_cast<Operation>(operation);
    const QString missing = MissingWrapper(wrapper);
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    QVERIFY(QDir().mkdir("work"));
    env.WriteFile("work/FNo20065", FormerMonth());
    env.WriteFile("work/listbox.txt", phrases);
    env.WriteFile("work/setini", kFormerColors);
    env.WriteFile("former", FormerMonth());
    // The register before the month save rewrites the recovery file, whose rename and sync would
    // take the faults meant for the month file; a folder of its name keeps it from being written.
    if (op == Operation::MonthSave) {
        QVERIFY(QDir().mkdir(QStringLiteral("work/") + kRecoveryFileName));
    }
    const QString file = QString::fromLatin1(DataFileName(op));
    script.replace("HELPER", QStringLiteral("\"$0\" --helper %1").arg(operation));
    script.replace("FILE", file);
    for (QString& argument : wrapper) {
        argument.replace('@', env.Path());
    }

    const ChildResult child = RunScript(wrapper, script, env.Path());
    QVERIFY(child.finished);
    if (child.exitCode == kMechanismMissing) {
        QSKIP(qPrintable("the fault cannot be arranged here: " +
                         QString::fromLocal8Bit(child.errors)));
    }
    if (child.exitCode != 0) {
        qWarning().noquote() << child.errors;
    }
    QCOMPARE(child.exitCode, 0);
    const QMap<QByteArray, QByteArrayList> report = Sections(child.output);

    // The first try: refused or failed without a trace, the user told, the texts still unsaved.
    const QByteArrayList before1 = report.value("before 1");
    if (loaded) {
        QVERIFY(ContentsIn(before1, dataPath) == (op == Operation::MonthSave   ? FormerMonth()
                                                  : op == Operation::ColorSave ? kFormerColors
                                                                               : phrases));
    }
    const bool asks = op == Operation::MonthSave && loaded;
    // A chmod of the file itself changes its status after it was read, as another program's
    // rewrite does; the first save was refused, so the second is asked the same.
    const bool changed = script.contains("chmod 444 " + file);
    QCOMPARE(report.value("boxes 1"), Boxes(op, firstFails, asks, changed));
    const QByteArray path = DataFileName(op);
    const QByteArrayList saved1 = WithSaved(
        before1, dataPath, SavedContents(op, ContentsIn(before1, dataPath), loaded), NewFileMode());
    QCOMPARE(report.value("after 1"), firstFails ? before1 : saved1);
    if (op == Operation::MonthSave) {
        QCOMPARE(report.value("state 1"),
                 QByteArrayList{firstFails ? "modified 1 saved 0 closeAsks 1 closes 0"
                                           : "modified 0 saved 1 closeAsks 0 closes 1"});
    }

    // The second try, the fault gone: saved, and nothing but the data file changed.
    const QByteArrayList before2 = report.value("before 2");
    const bool asks2 = op == Operation::MonthSave &&
                       std::any_of(before2.cbegin(), before2.cend(), [&](const QByteArray& e) {
                           return e.startsWith(dataPath + " file ");
                       });
    QCOMPARE(report.value("boxes 2"), Boxes(op, false, asks2, changed));
    QCOMPARE(report.value("after 2"),
             WithSaved(before2, dataPath, SavedContents(op, ContentsIn(before2, dataPath), loaded),
                       NewFileMode()));
    if (op == Operation::MonthSave) {
        QCOMPARE(report.value("state 2"),
                 QByteArrayList{"modified 0 saved 1 closeAsks 0 closes 1"});
    }
    if (dataPath != path) {
        QVERIFY(report.value("after 2").contains(path + " link " + dataPath));
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The child runs the same program, so this must be checked before the test starts, or the
    // child would run the whole test again.
    if (argc >= 3 && qstrcmp(argv[1], "--helper") == 0) {
        HelperOptions options;
        options.operation = static_cast<Operation>(QByteArray(argv[2]).toInt());
        // Options come in pairs of name and value. A name without a value at the end is passed
        // over, and so is an unknown name together with its value.
        for (int at = 3; at + 1 < argc; at += 2) {
            const QByteArray option = argv[at];
            if (option == "--break") {
                options.breakCommand = QString::fromLocal8Bit(argv[at + 1]);
            } else if (option == "--repair") {
                options.repairCommand = QString::fromLocal8Bit(argv[at + 1]);
            }
        }
        return RunHelper(options);
    }
    FaultTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
