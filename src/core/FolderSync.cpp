// SPDX-License-Identifier: MIT
#include "core/FolderSync.h"

#include <QFile>
#include <QLockFile>

#include <optional>

#include "core/CalendarId.h"
#include "core/CollectionUrl.h"
#include "core/MonthFolder.h"
#include "core/PublishPlan.h"
#include "core/SyncDayTexts.h"
#include "core/SyncRun.h"
#include "core/SyncStateFile.h"

namespace {

// "／" (U+FF0F) in CP932.
constexpr char kJoin[] = "\x81\x5e";

// The start of our resource names, "okurimo-<id>-", before the date.
QByteArray OurPrefix(const QByteArray& calendarId) {
    // The date is a placeholder: its eight digits, 20000101, are what chopped(8) cuts off, so
    // another date would give the same prefix.
    return DayUid(calendarId, 2000, 1, 1).chopped(8);
}

}  // namespace

// Prepares the lock, the id and the state, then leaves the work to SyncRun, which fills the
// report. A return before that leaves its counts at zero.
FolderSyncReport SyncFolder(const QByteArray& folder, const QUrl& collection,
                            CalDavTransport& transport, const QDateTime& stamp,
                            const FolderSyncOptions& options) {
    FolderSyncReport report;
    // A publish and a sync of one folder share the lock: each keeps what the server holds.
    QLockFile lock(
        QFile::decodeName(PathInFolder(folder, QByteArray(kPublishedListFileName) + ".lock")));
    // Without a timeout tryLock does not wait, so a publish or sync already running gives Busy at
    // once.
    if (!lock.tryLock()) {
        report.failure = FolderSyncFailure::Busy;
        return report;
    }
    const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
    if (!id) {
        report.failure = FolderSyncFailure::NoCalendarId;
        return report;
    }
    SyncStateFile state(folder, CollectionKey(collection));
    SyncRun(folder, collection.path(QUrl::FullyEncoded).toUtf8(), OurPrefix(*id), transport,
            options, state, report)
        .Sync(stamp);
    // Runs however the sync ended, since a stopped one may have confirmed requests to keep.
    if (!state.Compact()) {
        report.failure = FolderSyncFailure::StateNotSaved;
    }
    return report;
}

// Works by rewriting the pair of texts last agreed for each day, so that the next sync finds a
// change on one side only.
ConflictsResolved ResolveSyncConflicts(const QByteArray& folder, const QUrl& collection,
                                       const std::vector<ConflictChoice>& choices) {
    ConflictsResolved resolved;
    QLockFile lock(
        QFile::decodeName(PathInFolder(folder, QByteArray(kPublishedListFileName) + ".lock")));
    const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
    if (!lock.tryLock() || !id) {
        // `saved` is still false here, and no month has been written.
        return resolved;
    }
    SyncStateFile state(folder, CollectionKey(collection));
    const std::map<QByteArray, QByteArray> here = ReadDayTexts(folder);
    std::vector<DayText> writes;
    std::vector<std::pair<QByteArray, SyncedDay>> agreed;
    for (const ConflictChoice& choice : choices) {
        const QByteArray& day = choice.day;
        const QByteArray there =
            ServerDayText(state.State().resources, day, OurPrefix(*id) + day + ".ics");
        const auto mine = here.find(day);
        // A day with no text here counts as empty.
        const QByteArray text = mine != here.end() ? mine->second : QByteArray();
        const auto known = state.State().days.find(day);
        const QByteArray formerHere =
            known != state.State().days.end() ? known->second.here : QByteArray();
        switch (choice.keep) {
            case ConflictKeep::Here:
                // The server's text becomes the base: the next sync sends this side's, which in
                // a conflict differs from the former agreement.
                agreed.push_back({day, {formerHere, there}});
                break;
            case ConflictKeep::There:
                writes.push_back({day, there});
                break;
            case ConflictKeep::Both:
                // "A" and "B" become "A／B"; when either is empty the other stands alone, without
                // the joiner.
                writes.push_back(
                    {day, text.isEmpty() || there.isEmpty() ? text + there : text + kJoin + there});
                break;
        }
        if (choice.keep != ConflictKeep::Here) {
            // With There the month file then equals this base and nothing is left to send; with
            // Both the joined text differs from it and goes out as a change made here.
            agreed.push_back({day, {there, there}});
        }
    }
    // Month files come before the agreements: were {there, there} kept and the write then failed,
    // the old text would pass for a new edit and be sent over the server's.
    resolved.saved = WriteDayTexts(
        folder, writes, [](const std::vector<const DayText*>&) { return true; },
        &resolved.monthsWritten, &resolved.monthNotSaved);
    for (const auto& [day, sides] : agreed) {
        // After a failed write or Keep, the remaining agreements are skipped.
        resolved.saved = resolved.saved && state.Keep(DayJournalLine(day, sides));
    }
    // Compact stands first so that it runs even when `saved` is already false.
    resolved.saved = state.Compact() && resolved.saved;
    return resolved;
}
