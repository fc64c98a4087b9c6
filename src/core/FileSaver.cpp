// SPDX-License-Identifier: MIT
#include "core/FileSaver.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/LeftoverSaveFiles.h"

namespace {

// Deeper chains are taken for a loop, as the kernel does.
constexpr int kMaxLinkDepth = 40;
// Tries at a free temporary name before giving up; a clash is already unlikely once.
constexpr int kTemporaryNameTries = 100;
// The copy of the former contents an in-place rewrite leaves beside the file while it writes.
constexpr char kBackupSuffix[] = ".backup";

bool IsUsableName(const QByteArray& name) {
    return !name.isEmpty() && !name.contains('\0');
}

// Closes the descriptor it owns.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes now, for the caller to see whether the close failed.
    bool Close() { return ::close(std::exchange(fd, -1)) == 0; }

    int fd;
};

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

constexpr qsizetype kBlock = 1024 * 1024;

// Writes in blocks and, when asked, has the system start writing each block to the disk as soon as
// it is written, so that the disk works while the rest is still being copied: the sync that follows
// then waits only for the last blocks, not for the whole file. Only the sync makes it durable.
bool WriteAllAt(int fd, QByteArrayView bytes, off_t offset, bool startEachBlock) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written =
            ::pwrite(fd, data, static_cast<size_t>(std::min(left, kBlock)), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        if (startEachBlock) {
            ::sync_file_range(fd, offset, written, SYNC_FILE_RANGE_WRITE);
        }
        data += written;
        left -= written;
        offset += written;
    }
    return true;
}

// Exactly `size` bytes from the start of the file, or nothing.
std::optional<QByteArray> ReadWhole(int fd, qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fd, bytes.data() + done, static_cast<size_t>(size - done), done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        done += got;
    }
    return bytes;
}

// The file holds exactly the bytes, on disk.
bool RewriteInPlace(int fd, const QByteArray& bytes) {
    return WriteAllAt(fd, bytes, 0, bytes.size() > kBlock) && ::ftruncate(fd, bytes.size()) == 0 &&
           ::fsync(fd) == 0;
}

// Makes a rename or an unlink durable. The change is already made, so a failure here changes
// nothing the caller could act on.
void SyncFolder(int folder) {
    ::fsync(folder);
}

// Gives the new file every extended attribute of the former one, the ACL among them
// (system.posix_acl_access).
bool CopyExtendedAttributes(const QByteArray& from, int to) {
    ssize_t size = ::llistxattr(from.constData(), nullptr, 0);
    if (size < 0) {
        return errno == ENOTSUP;
    }
    QByteArray names(size, '\0');
    size = ::llistxattr(from.constData(), names.data(), static_cast<size_t>(names.size()));
    if (size < 0) {
        return false;
    }
    names.truncate(size);
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty()) {
            continue;
        }
        const ssize_t valueSize = ::lgetxattr(from.constData(), name.constData(), nullptr, 0);
        if (valueSize < 0) {
            return false;
        }
        QByteArray value(valueSize, '\0');
        const ssize_t got = ::lgetxattr(from.constData(), name.constData(), value.data(),
                                        static_cast<size_t>(value.size()));
        if (got < 0 || ::fsetxattr(to, name.constData(), value.constData(),
                                   static_cast<size_t>(got), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Makes the new file what the former one was to everyone but its contents: owner and group
// first (changing them clears set-id bits), then the permission bits, then the attributes,
// whose ACL sets the group bits to its mask as the former file had them.
bool CarryIdentity(int fd, const QByteArray& formerPath, const struct stat& former) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        return false;
    }
    if ((made.st_uid != former.st_uid || made.st_gid != former.st_gid) &&
        ::fchown(fd, former.st_uid, former.st_gid) != 0) {
        return false;
    }
    return ::fchmod(fd, former.st_mode & 07777) == 0 && CopyExtendedAttributes(formerPath, fd);
}

// A name the start-up clean-up knows for a leftover of a save (core/LeftoverSaveFiles.h).
QByteArray TemporaryName(const QByteArray& base) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QByteArray letters;
    while (!IsMixedCaseSuffix(letters)) {
        letters.clear();
        for (int at = 0; at < kTemporarySuffixLetters; ++at) {
            letters += kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters} - 1)];
        }
    }
    return base + '.' + letters;
}

enum class Replacement { Done, Failed, NotPossible };

struct Temporary {
    Replacement made;
    QByteArray name;
    int fd = -1;
};

// A new file beside the target, with the former file's owner, group, bits and attributes.
// NotPossible when the folder does not let the file be replaced by one just like it; nothing is
// left behind then.
Temporary MakeTemporary(int folder, const QByteArray& base, const QByteArray& path,
                        const struct stat* former) {
    QByteArray temporary;
    int made = -1;
    for (int tries = 0; made < 0 && tries < kTemporaryNameTries; ++tries) {
        temporary = TemporaryName(base);
        // A new data file gets 0666 less the umask, as any program's new file does; a
        // replacement starts private and gets the former bits once its owner is right.
        made = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        former != nullptr ? 0600 : 0666);
        if (made < 0 && errno != EEXIST) {
            return {
                errno == EACCES || errno == EPERM ? Replacement::NotPossible : Replacement::Failed,
                {}};
        }
    }
    if (made < 0) {
        return {Replacement::Failed, {}};
    }
    if (former != nullptr && !CarryIdentity(made, path, *former)) {
        ::close(made);
        ::unlinkat(folder, temporary.constData(), 0);
        return {Replacement::NotPossible, {}};
    }
    return {Replacement::Done, temporary, made};
}

// Syncs and closes the written temporary file and renames it over the target. On a failure the
// temporary file is still there, for the caller to remove.
Replacement RenameOver(int folder, const QByteArray& base, Descriptor& file,
                       const QByteArray& temporary) {
    if (::fsync(file.fd) != 0 || !file.Close()) {
        return Replacement::Failed;
    }
    if (::renameat(folder, temporary.constData(), folder, base.constData()) != 0) {
        // A sticky folder refuses to replace another user's file.
        return errno == EACCES || errno == EPERM ? Replacement::NotPossible : Replacement::Failed;
    }
    SyncFolder(folder);
    return Replacement::Done;
}

// The atomic save: a temporary file beside the target, renamed over it.
Replacement ReplaceWithNewFile(int folder, const QByteArray& base, const QByteArray& path,
                               const struct stat* former, const QByteArray& contents) {
    const Temporary temporary = MakeTemporary(folder, base, path, former);
    if (temporary.made != Replacement::Done) {
        return temporary.made;
    }
    Descriptor file(temporary.fd);
    Replacement result = Replacement::Failed;
    if (WriteAllAt(file.fd, contents, 0, contents.size() > kBlock)) {
        result = RenameOver(folder, base, file, temporary.name);
    }
    if (result != Replacement::Done) {
        ::unlinkat(folder, temporary.name.constData(), 0);
    }
    return result;
}

// The backup beside the file, made only when the folder allows it and no earlier backup is in
// the way (one left by a crash may be the only whole copy). True when it is on disk.
bool MakeBackup(int folder, const QByteArray& backup, const QByteArray& bytes) {
    const int made =
        ::openat(folder, backup.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) {
        return false;
    }
    Descriptor file(made);
    if (!WriteAllAt(file.fd, bytes, 0, bytes.size() > kBlock) || ::fsync(file.fd) != 0 ||
        !file.Close()) {
        ::unlinkat(folder, backup.constData(), 0);
        return false;
    }
    SyncFolder(folder);
    return true;
}

// Rewrites the file itself, so that its inode, owner, attributes and every hard link stay. Not
// atomic, hence only where replacing is impossible: the former contents are read first and kept
// in memory and, when the folder allows, in a backup file beside it; a failed write puts them
// back, and the backup goes once the file is whole again. Should the process die midway, the
// backup keeps the former contents for the user.
bool WriteInPlace(int folder, const QByteArray& base, const QByteArray& contents) {
    Descriptor file(
        ::openat(folder, base.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kDataFileSizeLimit) {
        return false;
    }
    const std::optional<QByteArray> former = ReadWhole(file.fd, status.st_size);
    if (!former) {
        return false;
    }
    const QByteArray backup = base + kBackupSuffix;
    const bool backedUp = MakeBackup(folder, backup, *former);
    const auto dropBackup = [&] {
        if (backedUp) {
            ::unlinkat(folder, backup.constData(), 0);
            SyncFolder(folder);
        }
    };
    if (!RewriteInPlace(file.fd, contents)) {
        if (RewriteInPlace(file.fd, *former)) {
            dropBackup();
        }
        return false;
    }
    if (!file.Close()) {
        return false;
    }
    dropBackup();
    return true;
}

}  // namespace

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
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

bool SaveFileWhole(const QByteArray& name, const QByteArray& contents) {
    if (!IsUsableName(name)) {
        return false;
    }
    const std::optional<QByteArray> path = FinalTarget(name);
    if (!path) {
        return false;
    }
    // Everything after this goes through the folder's descriptor and the bare name: the path is
    // never decoded, and the folder cannot be swapped midway.
    const qsizetype slash = path->lastIndexOf('/');
    const QByteArray folderPath = slash < 0 ? QByteArray(".") : path->left(slash + 1);
    const QByteArray base = path->mid(slash + 1);
    Descriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 || base.isEmpty()) {
        return false;
    }
    struct stat former {};
    const bool exists = ::fstatat(folder.fd, base.constData(), &former, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    if (exists && (!S_ISREG(former.st_mode) || former.st_size > kDataFileSizeLimit ||
                   ::faccessat(folder.fd, base.constData(), W_OK, AT_EACCESS) != 0)) {
        return false;
    }
    // Replacing would split a hard-linked file from its other names.
    if (exists && former.st_nlink > 1) {
        return WriteInPlace(folder.fd, base, contents);
    }
    switch (ReplaceWithNewFile(folder.fd, base, *path, exists ? &former : nullptr, contents)) {
        case Replacement::Done:
            return true;
        case Replacement::Failed:
            return false;
        case Replacement::NotPossible:
            return exists && WriteInPlace(folder.fd, base, contents);
    }
    return false;
}

FileReplacement::FileReplacement(const QByteArray& name) {
    if (!IsUsableName(name)) {
        return;
    }
    const std::optional<QByteArray> path = FinalTarget(name);
    if (!path) {
        return;
    }
    const qsizetype slash = path->lastIndexOf('/');
    const QByteArray folderPath = slash < 0 ? QByteArray(".") : path->left(slash + 1);
    m_base = path->mid(slash + 1);
    m_folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0 || m_base.isEmpty()) {
        return;
    }
    struct stat former {};
    m_exists = ::fstatat(m_folder, m_base.constData(), &former, AT_SYMLINK_NOFOLLOW) == 0;
    if (!m_exists && errno != ENOENT) {
        return;
    }
    if (m_exists && (!S_ISREG(former.st_mode) ||
                     ::faccessat(m_folder, m_base.constData(), W_OK, AT_EACCESS) != 0)) {
        return;
    }
    // Replacing would split a hard-linked file from its other names.
    if (m_exists && former.st_nlink > 1) {
        m_way = Way::InPlace;
        return;
    }
    const Temporary temporary =
        MakeTemporary(m_folder, m_base, *path, m_exists ? &former : nullptr);
    switch (temporary.made) {
        case Replacement::Done:
            m_way = Way::NewFile;
            m_temporary = temporary.name;
            m_file = temporary.fd;
            break;
        case Replacement::Failed:
            break;
        case Replacement::NotPossible:
            m_way = m_exists ? Way::InPlace : Way::Failed;
            break;
    }
}

FileReplacement::~FileReplacement() {
    Discard();
    if (m_folder >= 0) {
        ::close(m_folder);
    }
}

void FileReplacement::Discard() {
    if (m_file >= 0) {
        ::close(std::exchange(m_file, -1));
    }
    if (!m_temporary.isEmpty()) {
        ::unlinkat(m_folder, m_temporary.constData(), 0);
        m_temporary.clear();
    }
    m_pending.clear();
    m_way = Way::Failed;
}

bool FileReplacement::WriteOn(QByteArrayView bytes) {
    if (!WriteAllAt(m_file, bytes, m_written, true)) {
        Discard();
        return false;
    }
    m_written += bytes.size();
    return true;
}

bool FileReplacement::WritePending() {
    if (!WriteOn(m_pending)) {
        return false;
    }
    m_pending.resize(0);
    return true;
}

bool FileReplacement::Append(QByteArrayView bytes) {
    if (m_way == Way::Failed) {
        return false;
    }
    // A whole block or more with nothing before it is written as it comes, without a copy.
    if (m_way == Way::NewFile && m_pending.isEmpty() && bytes.size() >= kBlock) {
        return WriteOn(bytes);
    }
    m_pending.append(bytes);
    return m_way == Way::InPlace || m_pending.size() < kBlock || WritePending();
}

bool FileReplacement::Commit() {
    if (m_way == Way::InPlace) {
        const bool written = WriteInPlace(m_folder, m_base, m_pending);
        Discard();
        return written;
    }
    if (m_way != Way::NewFile || !WritePending()) {
        return false;
    }
    Descriptor file(std::exchange(m_file, -1));
    const Replacement result = RenameOver(m_folder, m_base, file, m_temporary);
    if (result == Replacement::Done) {
        m_temporary.clear();
        m_way = Way::Failed;
        return true;
    }
    // The folder refuses the rename (another user's file in a sticky folder): the contents,
    // back from the temporary file, are written in place as SaveFileWhole writes them.
    std::optional<QByteArray> contents;
    if (result == Replacement::NotPossible && m_exists) {
        const Descriptor written(::openat(m_folder, m_temporary.constData(), O_RDONLY | O_CLOEXEC));
        if (written.fd >= 0) {
            contents = ReadWhole(written.fd, static_cast<qsizetype>(m_written));
        }
    }
    Discard();
    return contents && WriteInPlace(m_folder, m_base, *contents);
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
