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

namespace {

const char kLockName[] = ".okurimo.lock";
const char kSocketName[] = ".okurimo.socket";

// How long a later start waits for the running one to answer: it may be between taking the
// lock and listening, or still building its window.
constexpr int kAnswerWaitMs = 5000;
constexpr int kConnectRetryMs = 50;

sockaddr_un SocketAddress() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, kSocketName, sizeof kSocketName);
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

enum class LockResult { Held, HeldElsewhere, NoLockFile };

// Locks the lock file, creating it when missing, and leaves its descriptor in *fd. A file that
// was removed between its opening and its locking (by the Okurimo that held it, as it ended)
// guards nothing, so the one the name leads to then is taken instead.
LockResult LockTheLockFile(int* fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int file = ::open(kLockName, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0) {
            return LockResult::NoLockFile;
        }
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(file);
            if (error == EINTR) {
                continue;
            }
            return error == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::NoLockFile;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(file, &held) == 0 && ::lstat(kLockName, &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            *fd = file;
            return LockResult::Held;
        }
        ::close(file);
    }
    return LockResult::NoLockFile;
}

}  // namespace

DataFolderLock::DataFolderLock() = default;

DataFolderLock::~DataFolderLock() {
    if (m_listener >= 0) {
        delete m_notifier;
        ::close(m_listener);
        ::unlink(kSocketName);
    }
    // Removed while still locked, so that no later start locks a file that is going.
    if (m_lockFile >= 0) {
        ::unlink(kLockName);
        ::close(m_lockFile);
    }
}

DataFolderLock::Claim DataFolderLock::Take() {
    switch (LockTheLockFile(&m_lockFile)) {
        case LockResult::Held:
            break;
        case LockResult::HeldElsewhere:
            return AskRunningToFront() ? Claim::HandedOver : Claim::NoAnswer;
        case LockResult::NoLockFile:
            // A folder that cannot hold the lock file (read-only) cannot take a save either:
            // the window still shows its texts.
            return Claim::Taken;
    }
    // Holding the lock, a socket of that name is a leftover of a process that has gone. Any
    // other kind of file is left alone, and later starts then find no one to answer.
    struct stat status {};
    if (::lstat(kSocketName, &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            return Claim::Taken;
        }
        ::unlink(kSocketName);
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
