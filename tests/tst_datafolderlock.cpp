// SPDX-License-Identifier: MIT
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/DataFolderLock.h"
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

// A link could lead the lock to create or lock a file elsewhere: the folder then counts as one
// that cannot hold a lock, and the window still opens.
void DataFolderLockTest::symbolicLinkInPlaceOfTheLockFileIsNotFollowed() {
    TestEnvironment env;
    QVERIFY(QFile::link(QStringLiteral("elsewhere"), QString::fromLatin1(kLockName)));
    {
        DataFolderLock lock;
        QCOMPARE(lock.Take(), DataFolderLock::Claim::Taken);
    }
    QVERIFY(!env.Exists(QStringLiteral("elsewhere")));
    QVERIFY(QFileInfo(QString::fromLatin1(kLockName)).isSymLink());
}

QTEST_GUILESS_MAIN(DataFolderLockTest)
#include "tst_datafolderlock.moc"
