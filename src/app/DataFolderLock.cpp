// SPDX-License-Identifier: MIT
#include "app/DataFolderLock.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/DataFileNames.h"
#include "core/Text.h"

namespace {

// How long a later start waits for the running one to answer: it may be between taking the
// lock and listening, or still building its window.
constexpr int kAnswerWaitMs = 5000;
constexpr int kConnectRetryMs = 50;

sockaddr_un SocketAddress() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, kSocketFileName, sizeof kSocketFileName);
    return address;
}

int NewSocket(int flags = 0) {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
}

// Waits for the one byte of the answer; false when none comes in time.
bool Answered(int fd, const QDeadlineTimer& deadline) {
    while (true) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char byte = 0;
        return ready > 0 && ::recv(fd, &byte, 1, 0) == 1;
    }
}

// True once the running Okurimo has said it came to the front.
bool AskRunningToFront() {
    const QDeadlineTimer deadline(kAnswerWaitMs);
    const sockaddr_un address = SocketAddress();
    int fd = -1;
    while (true) {
        fd = NewSocket();
        if (fd < 0) {
            return false;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            break;
        }
        ::close(fd);
        if ((errno != ENOENT && errno != ECONNREFUSED) || deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kConnectRetryMs);
    }
    const bool answered = Answered(fd, deadline);
    ::close(fd);
    return answered;
}

enum class LockResult { Held, HeldElsewhere, FolderTakesNoFile, Refused };

QByteArray SystemError(int error) {
    return ToCp932(QString::fromLocal8Bit(std::strerror(error)));
}

// Why a lock file of this kind cannot be the lock; nothing for a regular file.
QByteArray KindRefusal(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return {};
    }
    if (S_ISLNK(status.st_mode)) {
        return mb(u8".okurimo.lock がシンボリックリンクになっています。");
    }
    if (S_ISDIR(status.st_mode)) {
        return mb(u8".okurimo.lock がフォルダになっています。");
    }
    return mb(u8".okurimo.lock が普通のファイルではありません。");
}

QByteArray RefusalMessage(const QByteArray& reason, bool ofTheFileSystem) {
    return reason +
           mb(u8"\n\n二つの Okurimo が同じ予定を上書きし合わないよう、このフォルダでは起動しま"
              u8"せん。\n\n") +
           (ofTheFileSystem ? mb(u8"ファイルをロックできるフォルダで起動して下さい。")
                            : mb(u8".okurimo.lock を削除するか名前を変えてから、もう一度起動して"
                                 u8"下さい。"));
}

// Locks the lock file, creating it when missing, and leaves its descriptor in *fd; *refusal
// says why when Refused. Only a regular file is ever opened, and never in a way that waits (a
// FIFO swapped in after the look is opened without blocking and then refused). A file that was
// removed between its opening and its locking (by the Okurimo that held it, as it ended) guards
// nothing, so the one the name leads to then is taken instead.
LockResult LockTheLockFile(int* fd, QByteArray* refusal) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat named {};
        if (::lstat(kLockFileName, &named) == 0 && !S_ISREG(named.st_mode)) {
            *refusal = RefusalMessage(KindRefusal(named), false);
            return LockResult::Refused;
        }
        const int file =
            ::open(kLockFileName, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (file < 0) {
            const int error = errno;
            if (::lstat(kLockFileName, &named) != 0) {
                return LockResult::FolderTakesNoFile;
            }
            QByteArray reason = KindRefusal(named);
            if (reason.isEmpty()) {
                reason =
                    named.st_uid != ::geteuid()
                        ? mb(u8".okurimo.lock は別のユーザーのファイルで、開けません。")
                        : mb(u8".okurimo.lock を開けません（") + SystemError(error) + mb(u8"）。");
            }
            *refusal = RefusalMessage(reason, false);
            return LockResult::Refused;
        }
        struct stat held {};
        if (::fstat(file, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(file);
            *refusal = RefusalMessage(KindRefusal(held), false);
            return LockResult::Refused;
        }
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(file);
            if (error == EINTR) {
                continue;
            }
            if (error == EWOULDBLOCK) {
                return LockResult::HeldElsewhere;
            }
            *refusal = RefusalMessage(mb(u8"このフォルダのファイルシステムでは .okurimo.lock を"
                                         u8"ロックできません（") +
                                          SystemError(error) + mb(u8"）。"),
                                      true);
            return LockResult::Refused;
        }
        if (::lstat(kLockFileName, &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            *fd = file;
            return LockResult::Held;
        }
        ::close(file);
    }
    return LockResult::FolderTakesNoFile;
}

}  // namespace

DataFolderLock::DataFolderLock() = default;

DataFolderLock::~DataFolderLock() {
    if (m_listener >= 0) {
        delete m_notifier;
        ::close(m_listener);
        ::unlink(kSocketFileName);
    }
    // Removed while still locked, so that no later start locks a file that is going.
    if (m_lockFile >= 0) {
        ::unlink(kLockFileName);
        ::close(m_lockFile);
    }
    if (m_folderLock >= 0) {
        ::close(m_folderLock);
    }
}

DataFolderLock::Claim DataFolderLock::Take() {
    switch (LockTheLockFile(&m_lockFile, &m_refusal)) {
        case LockResult::Held:
            break;
        case LockResult::HeldElsewhere:
            return AskRunningToFront() ? Claim::HandedOver : Claim::NoAnswer;
        case LockResult::Refused:
            return Claim::Refused;
        case LockResult::FolderTakesNoFile:
            return LockTheFolder();
    }
    // Holding the lock, a socket of that name is a leftover of a process that has gone. Any
    // other kind of file is left alone, and later starts then find no one to answer.
    struct stat status {};
    if (::lstat(kSocketFileName, &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            return Claim::Taken;
        }
        ::unlink(kSocketFileName);
    }
    // Never blocks the window: a caller that gave up leaves nothing to accept.
    const int fd = NewSocket(SOCK_NONBLOCK);
    const sockaddr_un address = SocketAddress();
    if (fd < 0) {
        return Claim::Taken;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return Claim::Taken;
    }
    m_listener = fd;
    return Claim::Taken;
}

// A folder that takes no new file may still let its files be rewritten in place, so a second
// window could save over the first: the folder itself is locked instead, as every start on such
// a folder does. There is no socket to answer through, so a later start just says so.
DataFolderLock::Claim DataFolderLock::LockTheFolder() {
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return Claim::Taken;
    }
    while (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        ::close(folder);
        if (error == EWOULDBLOCK) {
            return Claim::NoAnswer;
        }
        m_refusal = RefusalMessage(mb(u8"このフォルダのファイルシステムではフォルダをロックでき"
                                      u8"ません（") +
                                       SystemError(error) + mb(u8"）。"),
                                   true);
        return Claim::Refused;
    }
    m_folderLock = folder;
    return Claim::Taken;
}

void DataFolderLock::OnLaterStart(std::function<void()> bringToFront) {
    if (m_listener < 0) {
        return;
    }
    m_bringToFront = std::move(bringToFront);
    m_notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, [this] { Answer(); });
}

void DataFolderLock::Answer() {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        return;
    }
    if (m_bringToFront) {
        m_bringToFront();
    }
    const char byte = '1';
    // The later start may have given up already: no SIGPIPE for that.
    [[maybe_unused]] const ssize_t sent = ::send(fd, &byte, 1, MSG_NOSIGNAL);
    ::close(fd);
}
