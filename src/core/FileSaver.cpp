#include "core/FileSaver.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper chains are taken for a loop, as the kernel does.
constexpr int kMaxLinkDepth = 40;

bool IsUsableName(const QByteArray& name) {
    return !name.isEmpty() && !name.contains('\0');
}

// Follows a chain of symbolic links to the path that finally names a file, or names nothing yet
// (a dangling link gets its target created). Empty for a loop or an unreadable link.
std::optional<QByteArray> FinalTarget(QByteArray path) {
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) {
            return std::nullopt;
        }
        const QByteArray link(target, length);
        const qsizetype slash = path.lastIndexOf('/');
        path = (link.startsWith('/') || slash < 0) ? link : path.left(slash + 1) + link;
    }
    return std::nullopt;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Makes the rename itself durable. The new file is already in place, so a failure here changes
// nothing the caller could act on.
void SyncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(slash + 1);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool SaveFileWhole(const QByteArray& name, const QByteArray& contents) {
    if (!IsUsableName(name)) {
        return false;
    }
    const std::optional<QByteArray> path = FinalTarget(name);
    if (!path) {
        return false;
    }
    struct stat former {};
    const bool exists = ::lstat(path->constData(), &former) == 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    if (exists && (!S_ISREG(former.st_mode) || ::access(path->constData(), W_OK) != 0)) {
        return false;
    }

    QSaveFile file(QFile::decodeName(*path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    // Qt 6.4's commit() reports success when its closing flush fails, which leaves an empty file
    // in place on a full disk. Unbuffered, every write reaches the disk here and is checked.
    const bool written = file.write(contents) == contents.size() && file.flush() &&
                         file.error() == QFileDevice::NoError &&
                         (!exists || ::fchmod(file.handle(), former.st_mode & 07777) == 0) &&
                         ::fsync(file.handle()) == 0;
    if (!written) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        return false;
    }
    SyncFolderOf(*path);
    return true;
}

bool AppendToFile(const QByteArray& name, const QByteArray& bytes) {
    if (!IsUsableName(name)) {
        return false;
    }
    // Checked before opening, so that no FIFO or device is ever opened, and again on the open
    // file, so that a swap in between changes nothing.
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 ? !S_ISREG(status.st_mode) : errno != ENOENT) {
        return false;
    }
    const int fd =
        ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    const off_t formerSize = status.st_size;
    // Nothing to append (the file only had to exist): nothing to make durable either.
    bool appended = bytes.isEmpty() || (WriteAll(fd, bytes) && ::fsync(fd) == 0);
    if (!appended) {
        while (::ftruncate(fd, formerSize) != 0 && errno == EINTR) {
        }
    }
    if (::close(fd) != 0) {
        appended = false;
    }
    return appended;
}

bool OpenRegularFileForReading(QFile& file, const QByteArray& name) {
    struct stat status {};
    if (!IsUsableName(name) || ::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
