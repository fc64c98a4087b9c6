// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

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

// A file replaced whole as SaveFileWhole replaces it, its contents handed over piece by piece as
// they are made, so that a large file is never held whole: the pieces go to the temporary file
// a block at a time. Append every piece, then Commit; until Commit succeeds the former file is
// as it was, and a replacement ended without it leaves nothing of itself behind. Where the file
// has to be rewritten in place instead, the pieces are kept until Commit and written as
// SaveFileWhole writes them; only that needs the former file within the data file size limit.
// For the files the program makes from the data files (an export), never for a data file.
class FileReplacement {
  public:
    explicit FileReplacement(const QByteArray& name);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once a write has failed; every later call fails too.
    bool Append(QByteArrayView bytes);
    // True when the file holds every piece, on disk.
    bool Commit();

  private:
    enum class Way { Failed, NewFile, InPlace };
    bool WriteOn(QByteArrayView bytes);
    bool WritePending();
    void Discard();

    Way m_way = Way::Failed;
    int m_folder = -1;
    QByteArray m_base;
    bool m_exists = false;
    QByteArray m_temporary;
    int m_file = -1;
    qint64 m_written = 0;
    // What is not written yet: less than a block for a new file, everything for a rewrite.
    QByteArray m_pending;
};

// Appends the bytes at the end of the file, creating it when missing. A failed or short write
// cuts the file back to its former size, so no partial line is left behind. Non-regular files
// are refused as above.
bool AppendToFile(const QByteArray& name, const QByteArray& bytes);

// Opens a plain file for reading without ever blocking on a FIFO or reading a device; false
// when the name is missing or is anything but a regular file (or a link to one).
bool OpenRegularFileForReading(QFile& file, const QByteArray& name);

// Writes every byte to the open descriptor, going on after a partial write or an interrupted
// call; false at the first failure.
bool WriteAll(int fd, QByteArrayView bytes);
