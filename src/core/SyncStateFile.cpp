// SPDX-License-Identifier: MIT
#include "core/SyncStateFile.h"

#include <QFile>

#include <optional>

#include "core/CollectionUrl.h"
#include "core/FileSaver.h"
#include "core/MonthFolder.h"

namespace {

// About 150 bytes a day: far above a century of days.
constexpr qint64 kStateReadLimit = 256 * 1024 * 1024;

std::optional<QByteArray> ReadStateFile(const QByteArray& path) {
    // A file that cannot be opened and one over the limit both give nullopt, which the constructor
    // treats as nothing stored.
    QFile file;
    if (!OpenRegularFileForReading(file, path) || file.size() > kStateReadLimit) {
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

SyncStateFile::SyncStateFile(const QByteArray& folder, const QByteArray& collectionKey)
    : m_path(PathInFolder(folder, CollectionFileName(kSyncStateFileName, collectionKey))),
      m_journal(m_path + kJournalSuffix) {
    if (const std::optional<QByteArray> bytes = ReadStateFile(m_path)) {
        m_state = ParseSyncState(*bytes);
    }
    // A state that is missing, unreadable or of another collection is replaced by an empty one
    // under this key. This must come before the replay, or the journal's changes would be thrown
    // away with it.
    if (m_state.collection != collectionKey) {
        m_state = {collectionKey, {}, {}, {}};
    }
    if (const std::optional<QByteArray> journal = ReadStateFile(m_journal)) {
        ReplaySyncJournal(m_state, *journal);
    }
}

bool SyncStateFile::Keep(const QByteArray& lines) {
    // Disk first: if the append fails, the state in memory stays as it was.
    if (!AppendToFile(m_journal, lines)) {
        return false;
    }
    ReplaySyncJournal(m_state, lines);
    return true;
}

bool SyncStateFile::Compact() {
    if (!QFile::exists(QFile::decodeName(m_journal))) {
        return true;
    }
    // The journal may go only once the whole state is saved; until then it is the only record of
    // its changes.
    if (!SaveFileWhole(m_path, FormatSyncState(m_state))) {
        return false;
    }
    QFile::remove(QFile::decodeName(m_journal));
    return true;
}
