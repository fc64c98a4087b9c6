// SPDX-License-Identifier: MIT
#include "core/DataFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks a data file up by name, opens it for reading and records which file it was. OpenDataFile
// checks type and size by name, then again on the descriptor, so that the identity given with Read
// is that of the file opened. CurrentFileIdentity makes the same lookup without opening anything.
FileIdentity IdentityOf(const struct stat& status) {
    return FileIdentity{
        static_cast<quint64>(status.st_dev),         static_cast<quint64>(status.st_ino),
        static_cast<qint64>(status.st_size),         static_cast<qint64>(status.st_mtim.tv_sec),
        static_cast<qint64>(status.st_mtim.tv_nsec), static_cast<qint64>(status.st_ctim.tv_sec),
        static_cast<qint64>(status.st_ctim.tv_nsec)};
}

// A NUL inside the name would end it early in constData(), and stat would look at another file.
bool IsUsableName(const QByteArray& name) {
    return !name.isEmpty() && !name.contains('\0');
}

}  // namespace

DataFileLoad OpenDataFile(QFile& file, const QByteArray& name) {
    struct stat status {};
    if (!IsUsableName(name) || ::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    // The size is looked at before opening, so that a huge file is never even opened, and again
    // on the open file, which may have been swapped in between.
    if (status.st_size > kDataFileSizeLimit) {
        return {FileSeen::TooLarge, IdentityOf(status)};
    }
    // Should a FIFO have taken the name since the check, O_NONBLOCK keeps the open from waiting
    // for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {FileSeen::Unreadable, IdentityOf(status)};
    }
    // Refills status, so the identities below describe the opened file.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {};
    }
    if (status.st_size > kDataFileSizeLimit) {
        ::close(fd);
        return {FileSeen::TooLarge, IdentityOf(status)};
    }
    // Once this succeeds the QFile closes the descriptor; on failure it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileSeen::Unreadable, IdentityOf(status)};
    }
    return {FileSeen::Read, IdentityOf(status)};
}

std::optional<FileIdentity> CurrentFileIdentity(const QByteArray& name) {
    struct stat status {};
    if (!IsUsableName(name) || ::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return IdentityOf(status);
}
