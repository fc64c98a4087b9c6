// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class QFile;

// The program's data files (the month files, the phrase file, the colour file) are small: a
// month of long texts is a few kilobytes, and a user does not type megabytes. A file above this
// limit is taken for something the program did not write (a damaged disk, a file copied over by
// mistake): it is neither read nor ever replaced, so that it cannot stop the start or fill the
// memory, and no save loses it. 16 MiB leaves room for any text a person writes and keeps the
// reading of a file under a second and its memory under twice the file.
inline constexpr qint64 kDataFileSizeLimit = qint64{16} * 1024 * 1024;

// Whether a data file of that many bytes would be read again: a save checks its contents here
// first, so that it never writes a file that the next start refuses and no later save may
// replace.
constexpr bool FitsDataFileSizeLimit(qint64 size) {
    return size <= kDataFileSizeLimit;
}

// Which file a name led to (device and inode) and which version of it (size, modification time
// and status change time), to notice at a save that someone else changed or replaced the file
// since it was read. The modification time can be set back by whoever writes (a sync tool, an
// archive restore); the change time cannot, so a rewrite of the same size is seen all the same.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class FileSeen { Absent, Read, Unreadable, TooLarge };

// What loading a data file found. The identity is that of the file seen (zero when absent).
struct DataFileLoad {
    FileSeen seen = FileSeen::Absent;
    FileIdentity identity;
};

// Opens the data file for reading, never blocking on a FIFO or reading a device. A missing name,
// or one that leads to anything but a regular file, is Absent; a regular file that cannot be
// opened is Unreadable; one above kDataFileSizeLimit is TooLarge and is not opened. The file is
// open only when Read; a reader that then meets a read error should count the file Unreadable.
DataFileLoad OpenDataFile(QFile& file, const QByteArray& name);

// The identity of the regular file the name leads to now; nothing when there is none.
std::optional<FileIdentity> CurrentFileIdentity(const QByteArray& name);
