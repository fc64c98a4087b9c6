// SPDX-License-Identifier: MIT
#include "core/FileSaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/FileContents.h"

namespace {

// Exit codes of the helper mode, apart from anything a sanitizer or a tool might return.
constexpr int kHelperSucceeded = 0;
// Differs from 1, which the small-disk script returns when its own setup breaks, so a refused save
// is not mistaken for a broken script.
constexpr int kHelperFailed = 42;

// 45 bytes: three lines of 15, CR LF included. The limits in the fault rows are counted from this
// size.
const QByteArray kFormer = "former line 1\r\nformer line 2\r\nformer line 3\r\n";

// Hidden and system entries are included so that a leftover temporary file, a FIFO, a socket or a
// dangling link shows up too. Sorting by name lets callers compare with a fixed list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every path below the current folder, links not followed.
QStringList Tree() {
    QStringList paths;
    QDirIterator it(".", QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator starts at ".", so its paths begin with "./"; cutting two characters turns
        // "./sub/real" into "sub/real".
        paths += it.next().mid(2);
    }
    // The iterator promises no order, so the list is sorted before it is compared.
    paths.sort();
    return paths;
}

// Describes the entry itself, not what a link points to. If lstat fails the mode is 0, which
// matches no file type, so S_ISLNK is false for a missing path.
struct stat LinkStatus(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
        status.st_mode = 0;
    }
    return status;
}

// readlink adds no terminating NUL, so the array is built from the returned length. A path that is
// no link, or is missing, gives an empty array.
QByteArray LinkTarget(const QByteArray& path) {
    char target[4096];
    const ssize_t length = ::readlink(path.constData(), target, sizeof target);
    return length < 0 ? QByteArray() : QByteArray(target, length);
}

// Writes `length` bytes of 'n' through a FileReplacement, in pieces of `piece` bytes.
bool ReplaceInPieces(const QByteArray& name, qsizetype length, qsizetype piece) {
    FileReplacement replacement(name);
    // The last piece is cut to what is left: 100 bytes in pieces of 7 are 14 pieces and then one
    // of 2. With length 0 the loop is skipped and an empty replacement is committed. The piece
    // must be above 0 or the loop would not advance.
    for (qsizetype done = 0; done < length; done += piece) {
        if (!replacement.Append(QByteArray(std::min(piece, length - done), 'n'))) {
            // Leaves without Commit, so the destructor ends the replacement and the former file is
            // expected to stay.
            return false;
        }
    }
    return replacement.Commit();
}

// The same program, started as a child with `--helper save|append|replace NAME LENGTH`, writes
// LENGTH bytes through the saver so that a fault can be arranged around the process.
int RunHelper(const QByteArray& operation, const QByteArray& name, int length) {
    if (operation == "save") {
        return SaveFileWhole(name, QByteArray(length, 'n')) ? kHelperSucceeded : kHelperFailed;
    }
    if (operation == "replace") {
        // The fixed piece of 1000 makes "replace f 3000" three appends and "replace f 100" a
        // single one.
        return ReplaceInPieces(name, length, 1000) ? kHelperSucceeded : kHelperFailed;
    }
    // Any operation other than "save" and "replace" ends up here, so a misspelt one in a script
    // would run as an append.
    return AppendToFile(name, QByteArray(length, 'n')) ? kHelperSucceeded : kHelperFailed;
}

// Fault scripts run in the folder that holds "f". The small-disk ones move "f" onto a 64 KiB
// tmpfs that lives only in a private mount namespace and copy what is left back afterwards.
const QString kOntoSmallDisk =
    QStringLiteral(
        "mkdir disk && mount -t tmpfs -o size=64k okurimo disk || exit %1\n"
        "mv f disk/ && cd disk || exit 1\n")
        .arg(kMechanismMissing);
// dd runs until the disk has no room, so it ends with an error by design; its message is dropped
// and its status ignored. With 4 KiB pages "f" still keeps the unused rest of its own page.
const QString kFillDisk = QStringLiteral("dd if=/dev/zero of=fill bs=1k 2>/dev/null\n");
// The helper's status is stored first because each later command overwrites $?. The filler is
// removed before the copy, so the test folder receives only "f" and anything the saver left
// behind. The script must leave the disk before umount, and rmdir works only once it is unmounted.
const QString kBackFromSmallDisk = QStringLiteral(
    "status=$?\nrm -f fill && cd .. && cp -a disk/. . && umount disk && rmdir disk\n"
    "exit $status\n");
// Ignoring XFSZ is inherited through exec, so a write beyond the limit returns short or with an
// error instead of killing the helper. POSIX sh counts the limit in units of 512 bytes, so 1 stops
// a file at 512 bytes.
const QString kFileSizeLimit = QStringLiteral("trap '' XFSZ; ulimit -f 1; ");

// The quotes keep a program path with spaces in one piece. The line end closes the command, so
// that kBackFromSmallDisk can follow and read the helper's status from $?.
QString Helper(const QString& arguments) {
    return QStringLiteral("\"$0\" --helper %1\n").arg(arguments);
}

}  // namespace

// Qt Test pairs each test with the function of the same name ending in _data and runs it once per
// row. The tests use bare relative names because init() has made a new folder the current one.
class TestFileSaver : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void savesWhole_data();
    void savesWhole();
    void keepsPermissions_data();
    void keepsPermissions();
    void appendsAtTheEnd_data();
    void appendsAtTheEnd();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void writesThroughSymbolicLinks_data();
    void writesThroughSymbolicLinks();
    void faultsLeaveTheFormerFileWhole_data();
    void faultsLeaveTheFormerFileWhole();
    void replacesWholeFromPieces_data();
    void replacesWholeFromPieces();
    void aReplacementNotCommittedLeavesTheFormerFile();
    void aReplacementRewritesAHardLinkedFileInPlace();

  private:
    // Kept until the next init() replaces it or the test object goes; its destructor removes the
    // folder with its contents.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Qt Test calls this before every data row, so no row sees files of an earlier one.
void TestFileSaver::init() {
    // The assignment removes the previous row's folder while it is still the current one, which
    // Linux permits; setCurrent below then moves into the new one.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void TestFileSaver::savesWhole_data() {
    QTest::addColumn<bool>("formerExists");
    QTest::addColumn<QByteArray>("contents");

    QByteArray month;
    // Gives 323 bytes: ten lines of 8 and 27 of 9. That is longer than the 90 bytes savesWhole()
    // puts in the former file, as the "longer one" row needs.
    for (int line = 0; line < 37; ++line) {
        month += "text " + QByteArray::number(line) + "\r\n";
    }
    QTest::newRow("a missing file is created") << false << month;
    QTest::newRow("a longer former file is replaced by a shorter one")
        << true << QByteArray("1\r\n");
    QTest::newRow("a former file is replaced by a longer one") << true << month;
    QTest::newRow("empty contents empty the file") << true << QByteArray();
    // The length 10 is passed because the third byte is NUL, where a plain string conversion would
    // stop. The lone CRs and LFs would reveal any line end translation.
    QTest::newRow("any bytes are written unchanged")
        << true << QByteArray("\x82\xa0\0\r\r\n\n\xff\xfe\x81", 10);
}

void TestFileSaver::savesWhole() {
    QFETCH(bool, formerExists);
    QFETCH(QByteArray, contents);
    if (formerExists) {
        // The doubled text is 90 bytes, so a save of 3 bytes that did not shorten the file would
        // leave a visible tail.
        WriteFile("FNo20065", kFormer + kFormer);
    }

    QVERIFY(SaveFileWhole("FNo20065", contents));

    QCOMPARE(Contents("FNo20065"), contents);
    // A temporary file left beside the saved one would appear here as a second entry.
    QCOMPARE(Entries("."), QStringList{"FNo20065"});
}

void TestFileSaver::keepsPermissions_data() {
    QTest::addColumn<int>("mode");

    QTest::newRow("owner only") << 0600;
    QTest::newRow("group may read") << 0640;
    QTest::newRow("others may read, the group may not") << 0604;
    QTest::newRow("executable") << 0755;
}

void TestFileSaver::keepsPermissions() {
    QFETCH(int, mode);
    WriteFile("setini", kFormer);
    // The mode is set explicitly because the one a new file gets depends on the umask of whoever
    // runs the test.
    QCOMPARE(::chmod("setini", static_cast<mode_t>(mode)), 0);

    QVERIFY(SaveFileWhole("setini", "3\r\n4\r\n"));

    // The mask drops the file type bits but keeps set-user-ID, set-group-ID and sticky, so gaining
    // one of those would fail too.
    QCOMPARE(static_cast<int>(LinkStatus("setini").st_mode & 07777), mode);
    QCOMPARE(Contents("setini"), QByteArray("3\r\n4\r\n"));
}

void TestFileSaver::appendsAtTheEnd_data() {
    QTest::addColumn<bool>("formerExists");
    QTest::addColumn<QByteArray>("former");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a missing file is created") << false << QByteArray() << QByteArray("phrase\r\n");
    QTest::newRow("a line goes after the last one") << true << kFormer << QByteArray("phrase\r\n");
    // No line end is slipped in between: the result is "open linephrase\r\n".
    QTest::newRow("a file without a final line end is continued")
        << true << QByteArray("open line") << QByteArray("phrase\r\n");
    QTest::newRow("no bytes leave the file as it was") << true << kFormer << QByteArray();
}

void TestFileSaver::appendsAtTheEnd() {
    QFETCH(bool, formerExists);
    QFETCH(QByteArray, former);
    QFETCH(QByteArray, bytes);
    if (formerExists) {
        WriteFile("listbox.txt", former);
    }

    QVERIFY(AppendToFile("listbox.txt", bytes));

    // Holds for the missing file as well, because that row's former contents are empty.
    QCOMPARE(Contents("listbox.txt"), former + bytes);
    QCOMPARE(Entries("."), QStringList{"listbox.txt"});
}

void TestFileSaver::refusesWhatIsNoRegularFile_data() {
    QTest::addColumn<QString>("kind");

    QTest::newRow("a directory") << "directory";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a socket") << "socket";
    QTest::newRow("a character device") << "device";
    QTest::newRow("a link to a directory") << "link to directory";
    QTest::newRow("a loop of links") << "link loop";
}

void TestFileSaver::refusesWhatIsNoRegularFile() {
    QFETCH(QString, kind);
    // Stays -1 for every kind but the socket, so the close at the end is skipped for the others.
    int socketFd = -1;
    if (kind == "directory") {
        QVERIFY(QDir().mkdir("f"));
        WriteFile("f/inside", kFormer);
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo("f", 0644), 0);
    } else if (kind == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socketFd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure was zeroed, so this one character is already a terminated path; bind then
        // creates the socket node "f" in the current folder.
        address.sun_path[0] = 'f';
        QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    } else if (kind == "device") {
        // The null device, made here so that a fault replaces only this copy of the node.
        if (::mknod("f", S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("device nodes cannot be made here (needs CAP_MKNOD)");
        }
    } else if (kind == "link to directory") {
        QVERIFY(QDir().mkdir("d"));
        WriteFile("d/inside", kFormer);
        QCOMPARE(::symlink("d", "f"), 0);
    } else {
        // "f" leads to "g" and "g" back to "f", so following either never reaches a file and the
        // system gives up with an error.
        QCOMPARE(::symlink("g", "f"), 0);
        QCOMPARE(::symlink("f", "g"), 0);
    }
    // Taken once the entry is in place and before any call on it, to compare with afterwards.
    const struct stat before = LinkStatus("f");
    const QStringList entriesBefore = Entries(".");

    QVERIFY(!SaveFileWhole("f", "new\r\n"));
    QVERIFY(!AppendToFile("f", "new\r\n"));
    QFile file;
    // For the FIFO this must also return promptly: an ordinary blocking open for reading would
    // wait for a writer and hang the test.
    QVERIFY(!OpenRegularFileForReading(file, "f"));

    const struct stat after = LinkStatus("f");
    QCOMPARE(after.st_mode, before.st_mode);
    // An unchanged inode number shows that the entry was not swapped for a new one by a rename,
    // which the mode alone might not reveal.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(Entries("."), entriesBefore);
    if (kind == "directory" || kind == "link to directory") {
        // For the link to a directory this looks through "f" into "d", so both kinds show that
        // nothing was added inside the folder.
        QCOMPARE(Entries("f"), QStringList{"inside"});
        QCOMPARE(Contents("f/inside"), kFormer);
    }
    if (socketFd >= 0) {
        ::close(socketFd);
    }
}

void TestFileSaver::writesThroughSymbolicLinks_data() {
    QTest::addColumn<QByteArray>("name");
    // Each link as "link>target"; "@" stands for the test folder's absolute path.
    QTest::addColumn<QByteArrayList>("links");
    QTest::addColumn<QByteArray>("finalFile");
    QTest::addColumn<bool>("targetExists");

    QTest::newRow("a link beside its target")
        << QByteArray("f") << QByteArrayList{"f>real"} << QByteArray("real") << true;
    QTest::newRow("a relative link into a subfolder")
        << QByteArray("f") << QByteArrayList{"f>sub/real"} << QByteArray("sub/real") << true;
    QTest::newRow("an absolute link")
        << QByteArray("f") << QByteArrayList{"f>@/sub/real"} << QByteArray("sub/real") << true;
    QTest::newRow("a chain of two links")
        << QByteArray("f") << QByteArrayList{"f>g", "g>sub/real"} << QByteArray("sub/real") << true;
    // The target "real" counts from the folder holding the link, so it means "sub/real" and not a
    // file beside "sub".
    QTest::newRow("a link read against its own folder")
        << QByteArray("sub/f") << QByteArrayList{"sub/f>real"} << QByteArray("sub/real") << true;
    QTest::newRow("a dangling link gets its target created")
        << QByteArray("f") << QByteArrayList{"f>sub/real"} << QByteArray("sub/real") << false;
}

void TestFileSaver::writesThroughSymbolicLinks() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, links);
    QFETCH(QByteArray, finalFile);
    QFETCH(bool, targetExists);
    // Made for every row, even where no link leads into it, which is why the expected tree starts
    // with "sub".
    QVERIFY(QDir().mkdir("sub"));
    if (targetExists) {
        WriteFile(finalFile, kFormer);
    }
    // Each link is taken by value because replace() changes it; the list keeps its "@" for the
    // second loop below.
    for (QByteArray link : links) {
        link.replace('@', QFile::encodeName(QDir::currentPath()));
        const QByteArrayList parts = link.split('>');
        // symlink takes the target first and the link's name second. It does not need the target
        // to exist, so the dangling row works as well.
        QCOMPARE(::symlink(parts[1].constData(), parts[0].constData()), 0);
    }

    QVERIFY(SaveFileWhole(name, "new\r\n"));
    QVERIFY(AppendToFile(name, "more\r\n"));
    QFile file;
    QVERIFY(OpenRegularFileForReading(file, name));

    QCOMPARE(file.readAll(), QByteArray("new\r\nmore\r\n"));
    QCOMPARE(Contents(finalFile), QByteArray("new\r\nmore\r\n"));
    QStringList expectedTree{"sub", QString::fromLatin1(finalFile)};
    for (QByteArray link : links) {
        link.replace('@', QFile::encodeName(QDir::currentPath()));
        const QByteArrayList parts = link.split('>');
        QVERIFY(S_ISLNK(LinkStatus(parts[0]).st_mode));
        // The link must still hold its former text: a save that renamed a new file over the link
        // would have turned it into a regular file.
        QCOMPARE(LinkTarget(parts[0]), parts[1]);
        expectedTree += QString::fromLatin1(parts[0]);
    }
    expectedTree.sort();
    // The tree covers the subfolder too, so a temporary file left beside the final target is found
    // as well as one beside the link.
    QCOMPARE(Tree(), expectedTree);
}

void TestFileSaver::faultsLeaveTheFormerFileWhole_data() {
    // The script runs under the wrapper in a folder holding "f" (kFormer) and starts this
    // program in its helper mode as "$0".
    QTest::addColumn<QStringList>("wrapper");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray saved(100, 'n');
    QTest::newRow("full disk: a small save fails where Qt's commit would report success")
        << Unshare() << kOntoSmallDisk + kFillDisk + Helper("save f 100") + kBackFromSmallDisk
        << 0755 << 0644 << false << kFormer;
    // 100000 bytes are more than the whole 65536 of the disk, so this fails without a filler.
    QTest::newRow("small disk: a save larger than the disk fails")
        << Unshare() << kOntoSmallDisk + Helper("save f 100000") + kBackFromSmallDisk << 0755
        << 0644 << false << kFormer;
    QTest::newRow("small disk: a save that fits succeeds")
        << Unshare() << kOntoSmallDisk + Helper("save f 100") + kBackFromSmallDisk << 0755 << 0644
        << true << saved;
    // With 4 KiB pages the 45 bytes of "f" leave 4051 free in its page, so part of the 8000 can be
    // written before the disk is full. The file must then be back at 45 bytes.
    QTest::newRow("full disk: an append longer than the room left is cut back")
        << Unshare() << kOntoSmallDisk + kFillDisk + Helper("append f 8000") + kBackFromSmallDisk
        << 0755 << 0644 << false << kFormer;
    QTest::newRow("file size limit: a short write fails the save")
        << QStringList{} << kFileSizeLimit + "exec " + Helper("save f 1000") << 0755 << 0644
        << false << kFormer;
    // "f" starts with 45 bytes, so a 512-byte limit lets at most 467 of the 1000 in; those must be
    // gone again afterwards.
    QTest::newRow("file size limit: a short write of an append is cut back")
        << QStringList{} << kFileSizeLimit + "exec " + Helper("append f 1000") << 0755 << 0644
        << false << kFormer;
    // The "@" becomes the test folder's absolute path just before the script runs, since the
    // folder is not known when the rows are built.
    QTest::newRow("a failing sync fails the save")
        << AimedFault("sync-fails", "@/work/f") << "exec " + Helper("save f 100") << 0755 << 0644
        << false << kFormer;
    QTest::newRow("a failing sync cuts an append back")
        << AimedFault("sync-fails", "@/work/f") << "exec " + Helper("append f 100") << 0755 << 0644
        << false << kFormer;
    QTest::newRow("a failing rename fails the save")
        << AimedFault("rename-fails", "@/work/f") << "exec " + Helper("save f 100") << 0755 << 0644
        << false << kFormer;
    // Mode 0555 lets no new entry be made in the folder, so a temporary file with a rename is
    // impossible; only writing into "f" itself can succeed.
    QTest::newRow("read-only folder, writable file: the save writes in place")
        << AsNobody() << "exec " + Helper("save f 100") << 0555 << 0666 << true << saved;
    // The folder would allow a rename over "f", so it is the file's own mode 0444 that has to
    // cause the refusal.
    QTest::newRow("read-only file: the save is refused")
        << AsNobody() << "exec " + Helper("save f 100") << 0777 << 0444 << false << kFormer;
    QTest::newRow("read-only file: the append is refused")
        << AsNobody() << "exec " + Helper("append f 100") << 0777 << 0444 << false << kFormer;
    QTest::newRow("writable folder: another user saves")
        << AsNobody() << "exec " + Helper("save f 100") << 0777 << 0666 << true << saved;
    QTest::newRow("small disk: a replacement larger than the disk fails")
        << Unshare() << kOntoSmallDisk + Helper("replace f 100000") + kBackFromSmallDisk << 0755
        << 0644 << false << kFormer;
    QTest::newRow("full disk: a small replacement fails")
        << Unshare() << kOntoSmallDisk + kFillDisk + Helper("replace f 100") + kBackFromSmallDisk
        << 0755 << 0644 << false << kFormer;
    QTest::newRow("file size limit: a short write fails the replacement")
        << QStringList{} << kFileSizeLimit + "exec " + Helper("replace f 3000") << 0755 << 0644
        << false << kFormer;
    QTest::newRow("a failing sync fails the replacement")
        << AimedFault("sync-fails", "@/work/f") << "exec " + Helper("replace f 100") << 0755 << 0644
        << false << kFormer;
    QTest::newRow("a failing rename fails the replacement")
        << AimedFault("rename-fails", "@/work/f") << "exec " + Helper("replace f 100") << 0755
        << 0644 << false << kFormer;
    QTest::newRow("read-only folder, writable file: the replacement writes in place")
        << AsNobody() << "exec " + Helper("replace f 100") << 0555 << 0666 << true << saved;
    QTest::newRow("read-only file: the replacement is refused")
        << AsNobody() << "exec " + Helper("replace f 100") << 0777 << 0444 << false << kFormer;
}

void TestFileSaver::faultsLeaveTheFormerFileWhole() {
    QFETCH(QStringList, wrapper);
    QFETCH(QString, script);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, expected);

    // Asked before anything is set up, so a machine without the wrapper's tool skips the row
    // instead of failing it.
    const QString missing = MissingWrapper(wrapper);
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    // The folder is reachable for another user; its own mode is the row's.
    QCOMPARE(::chmod(".", 0755), 0);
    QVERIFY(QDir().mkdir("work"));
    // Written before the two chmod calls below, because a folder of 0555 or a file of 0444 would
    // stop an ordinary user from creating it.
    WriteFile("work/f", kFormer);
    QCOMPARE(::chmod("work/f", static_cast<mode_t>(fileMode)), 0);
    QCOMPARE(::chmod("work", static_cast<mode_t>(folderMode)), 0);

    for (QString& argument : wrapper) {
        argument.replace('@', QDir::currentPath());
    }
    const ChildResult child = RunScript(wrapper, script, "work");
    QVERIFY(child.finished);
    // Checked before the exit code is compared, so a fault that could not be arranged skips the
    // row and does not count as a wrong result.
    if (child.exitCode == kMechanismMissing) {
        QSKIP(qPrintable("the fault cannot be arranged here: " +
                         QString::fromLocal8Bit(child.errors)));
    }

    QCOMPARE(child.exitCode, succeeds ? kHelperSucceeded : kHelperFailed);
    // Besides temporary files this catches a "disk" folder that the small-disk script failed to
    // remove.
    QCOMPARE(Entries("work"), QStringList{"f"});
    QCOMPARE(Contents("work/f"), expected);
    // Success or failure, the file must keep the row's mode; on the small disk cp -a carries the
    // mode back.
    QCOMPARE(static_cast<int>(LinkStatus("work/f").st_mode & 07777), fileMode);
}

void TestFileSaver::replacesWholeFromPieces_data() {
    QTest::addColumn<qint64>("formerSize");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("piece");
    const qsizetype mib = 1024 * 1024;
    // A former size of -1 means that no file is made beforehand.
    QTest::newRow("a missing file is made from small pieces")
        << qint64{-1} << qsizetype{100} << qsizetype{7};
    // 3145733 bytes in pieces of 65537 are 47 full pieces and one of 65494, so the piece ends
    // drift against any power-of-two block.
    QTest::newRow("three MiB in pieces across the blocks replace a former file")
        << qint64{kFormer.size()} << 3 * mib + 5 << 64 * 1024 + qsizetype{1};
    // Two pieces of 1572864 bytes and a last one of 5.
    QTest::newRow("pieces larger than a block")
        << qint64{kFormer.size()} << 3 * mib + 5 << mib + mib / 2;
    QTest::newRow("no piece at all empties the file")
        << qint64{kFormer.size()} << qsizetype{0} << qsizetype{1};
    // An export of many years is larger than any data file; the next one must replace it.
    QTest::newRow("a former file above the data file size limit is replaced")
        << qint64{17 * mib} << qsizetype{100} << qsizetype{10};
}

void TestFileSaver::replacesWholeFromPieces() {
    QFETCH(qint64, formerSize);
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, piece);
    if (formerSize >= 0) {
        WriteFile("out.ics", kFormer);
        // Where the size is that of kFormer this changes nothing; for 17 MiB the file grows and
        // its added part reads as zeros.
        QVERIFY(QFile::resize("out.ics", formerSize));  // sparse beyond kFormer
    }

    QVERIFY(ReplaceInPieces("out.ics", length, piece));

    QCOMPARE(Contents("out.ics"), QByteArray(length, 'n'));
    QCOMPARE(Entries("."), QStringList{"out.ics"});
}

void TestFileSaver::aReplacementNotCommittedLeavesTheFormerFile() {
    WriteFile("out.ics", kFormer);
    {
        FileReplacement replacement("out.ics");
        QVERIFY(replacement.Append(QByteArray(3 * 1024 * 1024, 'n')));
        // The second entry is the replacement's temporary file, so the 3 MiB did not go into
        // "out.ics". The block's end then destroys the replacement without a Commit.
        QCOMPARE(Entries(".").size(), 2);
    }
    QCOMPARE(Contents("out.ics"), kFormer);
    QCOMPARE(Entries("."), QStringList{"out.ics"});
}

void TestFileSaver::aReplacementRewritesAHardLinkedFileInPlace() {
    WriteFile("out.ics", kFormer);
    // Both names now stand for one inode, which a rename over "out.ics" would split.
    QCOMPARE(::link("out.ics", "other name"), 0);

    QVERIFY(ReplaceInPieces("out.ics", 5000, 64));

    QCOMPARE(Contents("out.ics"), QByteArray(5000, 'n'));
    // Had a new file been renamed into place, this name would still show kFormer.
    QCOMPARE(Contents("other name"), QByteArray(5000, 'n'));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(Entries("."), (QStringList{"other name", "out.ics"}));
}

int main(int argc, char** argv) {
    // The five arguments are the program, --helper, the operation, the name and the length. This
    // comes before Qt Test sees the command line; any other arguments are passed on to it.
    if (argc == 5 && qstrcmp(argv[1], "--helper") == 0) {
        return RunHelper(argv[2], argv[3], QByteArray(argv[4]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestFileSaver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filesaver.moc"
