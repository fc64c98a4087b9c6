// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/SyncState.h"

// The sync state of one collection on disk: the file written whole, and the journal beside it
// that gets a line, synced to disk, for every change as it happens. Loading replays the journal;
// Compact writes the whole state and then removes the journal, whose lines replay to the same
// state if the removal never happened.
class SyncStateFile {
  public:
    SyncStateFile(const QByteArray& folder, const QByteArray& collectionKey);

    SyncState& State() { return m_state; }
    // Appends the lines to the journal, synced once, and applies them; false when the journal
    // could not keep them.
    bool Keep(const QByteArray& lines);
    bool Compact();

  private:
    QByteArray m_path;
    QByteArray m_journal;
    SyncState m_state;
};
