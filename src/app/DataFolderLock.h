// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <functional>

class QSocketNotifier;

// One Okurimo per data folder (the current folder): two windows on one folder would each save
// over the other's texts. The first start holds a lock on a file in the folder (flock(2): the
// kernel lets it go however the process ends, and taking it writes and syncs nothing, so that the
// start never waits for the disk) and listens on a local socket beside it; a later start finds the
// lock, asks the first through the socket to come to the front and ends. The socket is a plain
// Unix-domain socket named relative to the folder, so it needs neither Qt's network module at
// start-up nor the folder's path as text.
class DataFolderLock {
  public:
    enum class Claim {
        Taken,       // this start owns the folder (also when the folder cannot hold a lock)
        HandedOver,  // the running Okurimo has come to the front
        NoAnswer,    // another Okurimo holds the folder and does not answer
        // The lock is there but cannot be taken (a link, a folder, a FIFO or another user's file
        // in its place, or a file system without locks): a window could not know whether another
        // holds the folder, so none opens. Refusal() says why.
        Refused,
    };

    DataFolderLock();
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Touches no file of the folder unless the claim is Taken, and never waits on the lock file.
    // A lock left by a process that has gone (killed, crashed) is taken over, whatever its age.
    // A folder that takes no new file (no write permission, a read-only mount) is locked itself.
    Claim Take();
    // After Taken: every later start calls bringToFront once the event loop runs, and is
    // answered afterwards.
    void OnLaterStart(std::function<void()> bringToFront);
    // After Refused: the message for the user, in CP932.
    const QByteArray& Refusal() const { return m_refusal; }

  private:
    void Answer();
    Claim LockTheFolder();

    int m_lockFile = -1;
    // Where the folder takes no lock file: the folder itself, locked.
    int m_folderLock = -1;
    int m_listener = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_bringToFront;
    QByteArray m_refusal;
};
