// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

#include "core/CalDavTransport.h"
#include "core/SyncPlan.h"

// A two-way sync of the data folder with one calendar collection: the server's changes since
// the last sync (its sync-collection REPORT, or the tags of one PROPFIND where it has none),
// the changed resources fetched, the plan (SyncPlan) carried out request by request. Every
// confirmed request, fetched resource and written month goes into the state's journal at once,
// so a sync stopped anywhere and run again ends where one whole run would have. Month files are
// written whole through the normal save, in their usual format.

enum class FolderSyncFailure { None, NoCalendarId, Busy, StateNotSaved, MonthNotSaved, Server };

struct FolderSyncReport {
    FolderSyncFailure failure = FolderSyncFailure::None;
    int sent = 0;
    int deleted = 0;
    int received = 0;  // days written into month files
    int requests = 0;
    std::vector<DayConflict> conflicts;
    std::vector<DayText> waiting;
    // Months ("YYYYMM") whose files were written, for a window that shows one.
    std::vector<QByteArray> monthsWritten;
    // Characters of other clients' texts that CP932 cannot hold, left out.
    int charactersLeftOut = 0;
    bool cancelled = false;
    // When the server stopped it: the status (0: no answer), why, and the resource.
    int status = 0;
    QString error;
    QString resource;
    QByteArray monthNotSaved;
};

struct FolderSyncOptions {
    // A month ("YYYYMM") the window holds with unsaved texts: its server changes wait.
    std::function<bool(const QByteArray& month)> held;
    // Called after each request; false stops the sync there.
    std::function<bool()> progress;
};

FolderSyncReport SyncFolder(const QByteArray& folder, const QUrl& collection,
                            CalDavTransport& transport, const QDateTime& stamp,
                            const FolderSyncOptions& options = {});

// What the user chose for a day changed on both sides.
enum class ConflictKeep { Here, There, Both };

struct ConflictChoice {
    QByteArray day;  // "YYYYMMDD"
    ConflictKeep keep;
};

struct ConflictsResolved {
    bool saved = false;
    std::vector<QByteArray> monthsWritten;
    QByteArray monthNotSaved;
};

// Carries out the choices on this side, so that the next sync brings the server along: this
// side's text is then sent, the server's written into the month file, or both joined with "／"
// written and sent. Nothing goes to the server here.
ConflictsResolved ResolveSyncConflicts(const QByteArray& folder, const QUrl& collection,
                                       const std::vector<ConflictChoice>& choices);
