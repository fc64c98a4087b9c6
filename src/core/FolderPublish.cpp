// SPDX-License-Identifier: MIT
#include "core/FolderPublish.h"

#include <QFile>
#include <QLockFile>

#include "core/CalendarId.h"
#include "core/CollectionUrl.h"
#include "core/FileSaver.h"
#include "core/MonthFolder.h"

namespace {

// The list is a line per published day; far larger is no list of ours.
constexpr qint64 kListReadLimit = 64 * 1024 * 1024;

// A list that is missing, not a regular file or over the limit counts as empty, as before a first
// publish.
PublishedList ReadList(const QByteArray& path) {
    QFile file;
    if (!OpenRegularFileForReading(file, path) || file.size() > kListReadLimit) {
        return {};
    }
    return ParsePublishedList(file.readAll());
}

}  // namespace

FolderPublishReport PublishFolder(const QByteArray& folder, const QUrl& collection,
                                  CalDavTransport& transport, const QDateTime& stamp,
                                  const PublishProgress& progress) {
    FolderPublishReport report;
    // Two publishes of one folder at once would each keep a list of half the truth.
    QLockFile lock(
        QFile::decodeName(PathInFolder(folder, QByteArray(kPublishedListFileName) + ".lock")));
    // With no timeout given this returns at once, so a second publish reports Busy instead of
    // waiting. The lock is held until return, past the saving of the list.
    if (!lock.tryLock()) {
        report.failure = FolderPublishFailure::Busy;
        return report;
    }
    const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
    if (!id) {
        report.failure = FolderPublishFailure::NoCalendarId;
        return report;
    }
    report.events = CollectFolderEvents(folder);
    const std::vector<DayResource> days = DayResources(report.events, *id, stamp);
    report.events.events.clear();

    const QByteArray listPath = PathInFolder(folder, kPublishedListFileName);
    const QByteArray key = CollectionKey(collection);
    PublishedList list = ReadList(listPath);
    const PublishPlan plan = PlanPublish(days, list, key);
    // Entries kept for another collection do not apply here, so the list starts empty under the
    // new key.
    if (list.collection != key) {
        list = {key, {}};
    }
    // Taken after the reset above, so a run that confirms nothing at a new collection leaves the
    // former list on disk.
    const QByteArray before = FormatPublishedList(list);
    report.outcome = RunPublish(transport, plan, list, progress);
    const QByteArray after = FormatPublishedList(list);
    // Checked before the outcome, so a failed save is reported ahead of a server failure.
    if (after != before && !SaveFileWhole(listPath, after)) {
        report.failure = FolderPublishFailure::ListNotSaved;
        return report;
    }
    // A cancelled run keeps failure None; the caller tells it by outcome.cancelled.
    if (!report.outcome.done && !report.outcome.cancelled) {
        report.failure = FolderPublishFailure::Server;
    }
    return report;
}
