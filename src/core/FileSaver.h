// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QFile;

// The program's data files are plain files named relative to the current folder. These are the
// only ways they are written; each returns true only when the file holds what was asked for.

// Replaces the file whole. The contents go to a temporary file beside it, which gets the former
// file's owner, group, permission bits, ACL and extended attributes, is synced to disk and is
// renamed over the former file. Where that cannot keep the file what it was (the folder refuses
// new files while the file itself is writable; the file has other hard links; the new file could
// not be given the former owner or attributes) the file is rewritten in place instead, its former
// contents kept to put back. On any failure the former file stays byte for byte and nothing of
// the save remains. A symbolic link keeps pointing where it did and its final target gets the
// contents. A directory, FIFO, socket or device is refused, and so are an existing file that may
// not be written and one above the data file size limit (core/DataFile.h). Names are bytes,
// relative to the current folder; they are never decoded to text.
bool SaveFileWhole(const QByteArray& name, const QByteArray& contents);

// Appends the bytes at the end of the file, creating it when missing. A failed or short write
// cuts the file back to its former size, so no partial line is left behind. Non-regular files
// are refused as above.
bool AppendToFile(const QByteArray& name, const QByteArray& bytes);

// Opens a plain file for reading without ever blocking on a FIFO or reading a device; false
// when the name is missing or is anything but a regular file (or a link to one).
bool OpenRegularFileForReading(QFile& file, const QByteArray& name);

// Writes every byte to the open descriptor, going on after a partial write or an interrupted
// call; false at the first failure.
bool WriteAll(int fd, const QByteArray& bytes);
