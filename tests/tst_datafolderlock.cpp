// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/DataFolderLock.h"
#include "core/Text.h"
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

// The data folder's lock, in the test's own folder: what is left behind, what it refuses to
// follow, and what it leaves when it goes.
class DataFolderLockTest : public QObject {
    Q_OBJECT
  private slots:
    void leftoverLockFileIsTakenOver_data();
    void leftoverLockFileIsTakenOver();
    void lockIsHeldUntilItGoesAndItsFileWithIt();
    void symbolicLinkInPlaceOfTheLockFileIsNotFollowed();
    void lockFileThatIsNoRegularFileIsRefused_data();
    void lockFileThatIsNoRegularFileIsRefused();
    void anotherUsersLockFileIsRefused();
    void fileSystemWithoutLocksIsRefused();
    void folderThatTakesNoLockFileIsLockedItself_data();
    void folderThatTakesNoLockFileIsLockedItself();
};

namespace {

const char kLockName[] = ".okurimo.lock";

// Whether another open file of the lock could lock it now, as a second Okurimo would try.
bool OthersCanLock() {
    const int fd = ::open(kLockName, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

}  // namespace

void DataFolderLockTest::leftoverLockFileIsTakenOver_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("an empty lock file") << QByteArray();
    QTest::newRow("the process, program and host of an older lock file")
        << QByteArray("12345\nokurimo\nlaptop\n");
}

// A lock file no process holds is what a killed or crashed Okurimo leaves.
void DataFolderLockTest::leftoverLockFileIsTakenOver() {
    QFETCH(QByteArray, contents);
    TestEnvironment env;
    env.WriteFile(QString::fromLatin1(kLockName), contents);
    DataFolderLock lock;
    QCOMPARE(lock.Take(), DataFolderLock::Claim::Taken);
    QVERIFY(!OthersCanLock());
}

void DataFolderLockTest::lockIsHeldUntilItGoesAndItsFileWithIt() {
    TestEnvironment env;
    {
        DataFolderLock lock;
        QCOMPARE(lock.Take(), DataFolderLock::Claim::Taken);
        QVERIFY(env.Exists(QString::fromLatin1(kLockName)));
        QVERIFY(!OthersCanLock());
    }
    QVERIFY(!env.Exists(QString::fromLatin1(kLockName)));
    QVERIFY(!env.Exists(QStringLiteral(".okurimo.socket")));
}

// A link could lead the lock to create or lock a file elsewhere; a second window beside one
// that holds the real lock could save over its texts. The start is refused, and says why.
void DataFolderLockTest::symbolicLinkInPlaceOfTheLockFileIsNotFollowed() {
    TestEnvironment env;
    QVERIFY(QFile::link(QStringLiteral("elsewhere"), QString::fromLatin1(kLockName)));
    {
        DataFolderLock lock;
        QCOMPARE(lock.Take(), DataFolderLock::Claim::Refused);
        QCOMPARE(lock.Refusal(),
                 mb(u8".okurimo.lock がシンボリックリンクになっています。\n\n二つの Okurimo が"
                    u8"同じ予定を上書きし合わないよう、このフォルダでは起動しません。\n\n"
                    u8".okurimo.lock を削除するか名前を変えてから、もう一度起動して下さい。"));
    }
    QVERIFY(!env.Exists(QStringLiteral("elsewhere")));
    QVERIFY(QFileInfo(QString::fromLatin1(kLockName)).isSymLink());
    QVERIFY(!env.Exists(QStringLiteral(".okurimo.socket")));
}

void DataFolderLockTest::lockFileThatIsNoRegularFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("reason");
    // A FIFO opened for reading waits for a writer: the start would hang with no window.
    QTest::newRow("a FIFO") << "fifo" << mb(u8".okurimo.lock が普通のファイルではありません。");
    QTest::newRow("a folder") << "folder" << mb(u8".okurimo.lock がフォルダになっています。");
    QTest::newRow("a socket") << "socket" << mb(u8".okurimo.lock が普通のファイルではありません。");
    QTest::newRow("a link to a regular file")
        << "link" << mb(u8".okurimo.lock がシンボリックリンクになっています。");
}

void DataFolderLockTest::lockFileThatIsNoRegularFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, reason);
    TestEnvironment env;
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(kLockName, 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(QString::fromLatin1(kLockName)));
    } else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, kLockName, sizeof kLockName);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else {
        env.WriteFile(QStringLiteral("target"), {});
        QVERIFY(QFile::link(QStringLiteral("target"), QString::fromLatin1(kLockName)));
    }
    struct stat before {};
    QCOMPARE(::lstat(kLockName, &before), 0);
    {
        DataFolderLock lock;
        QCOMPARE(lock.Take(), DataFolderLock::Claim::Refused);
        QVERIFY2(lock.Refusal().startsWith(reason + "\n\n"), lock.Refusal().constData());
    }
    struct stat after {};
    QCOMPARE(::lstat(kLockName, &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QVERIFY(!env.Exists(QStringLiteral(".okurimo.socket")));
}

// Another user's lock that this one may not open: whether that user's Okurimo holds it cannot be
// told. Run as a user without the right to ignore file permissions.
void DataFolderLockTest::anotherUsersLockFileIsRefused() {
    const QStringList wrapper = ::geteuid() == 0 ? WithoutFileCapabilities() : QStringList{};
    if (const QString missing = MissingWrapper(wrapper); !missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    env.WriteFile(QString::fromLatin1(kLockName), {});
    QCOMPARE(::chmod(kLockName, 0600), 0);
    if (::geteuid() == 0) {
        QCOMPARE(::chown(kLockName, 65534, 65534), 0);
    } else if (::chmod(kLockName, 0) != 0) {
        QFAIL("cannot take the lock file's permissions away");
    }
    const ChildResult child = RunScript(wrapper, "exec \"$0\" --take", env.Path());
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    const QByteArray reason = ::geteuid() == 0
                                  ? mb(u8".okurimo.lock は別のユーザーのファイルで、開けません。")
                                  : mb(u8".okurimo.lock を開けません（");
    QVERIFY2(child.output.startsWith("refused " + reason.toHex()), child.output.constData());
    QVERIFY(!env.Exists(QStringLiteral(".okurimo.socket")));
}

// A network file system may refuse locks altogether (ENOLCK): as good as no lock, so no window.
void DataFolderLockTest::fileSystemWithoutLocksIsRefused() {
    QStringList wrapper = Inject("flock:error=ENOLCK", {"-e", "trace=flock", "-P", "@"});
    if (const QString missing = MissingWrapper(wrapper); !missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    wrapper.replace(wrapper.indexOf("@"), env.Path() + "/" + QString::fromLatin1(kLockName));
    const ChildResult child = RunScript(wrapper, "exec \"$0\" --take", env.Path());
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    const QByteArray reason =
        mb(u8"このフォルダのファイルシステムでは .okurimo.lock をロックできません（");
    QVERIFY2(child.output.startsWith("refused " + reason.toHex()), child.output.constData());
    QVERIFY(
        child.output.contains(mb(u8"ファイルをロックできるフォルダで起動して下さい。").toHex()));
    QVERIFY(!env.Exists(QStringLiteral(".okurimo.socket")));
}

void DataFolderLockTest::folderThatTakesNoLockFileIsLockedItself_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("no other start: taken") << false;
    QTest::newRow("another start holds the folder") << true;
}

// Without write permission on the folder its files may still be rewritten in place, so a second
// window must not open there either. Run as a user without the right to ignore permissions.
void DataFolderLockTest::folderThatTakesNoLockFileIsLockedItself() {
    QFETCH(bool, held);
    const QStringList wrapper = ::geteuid() == 0 ? WithoutFileCapabilities() : QStringList{};
    if (const QString missing = MissingWrapper(wrapper); !missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    QVERIFY(QDir().mkdir("data"));
    const int folder = ::open("data", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    if (held) {
        QCOMPARE(::flock(folder, LOCK_EX | LOCK_NB), 0);
    }
    QCOMPARE(::chmod("data", 0555), 0);
    const ChildResult child = RunScript(wrapper, "cd data && exec \"$0\" --take", env.Path());
    ::close(folder);
    QCOMPARE(::chmod("data", 0755), 0);
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    const DataFolderLock::Claim expected =
        held ? DataFolderLock::Claim::NoAnswer : DataFolderLock::Claim::Taken;
    QCOMPARE(child.output, "claim " + QByteArray::number(static_cast<int>(expected)) + "\n");
    QCOMPARE(QDir("data").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{});
}

// In a child, `--take`: takes the lock of the current folder and prints the claim, with the
// refusal in hex.
int RunTakeHelper() {
    DataFolderLock lock;
    const DataFolderLock::Claim claim = lock.Take();
    if (claim == DataFolderLock::Claim::Refused) {
        std::printf("refused %s\n", lock.Refusal().toHex().constData());
    } else {
        std::printf("claim %d\n", static_cast<int>(claim));
    }
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--take") == 0) {
        return RunTakeHelper();
    }
    DataFolderLockTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_datafolderlock.moc"
