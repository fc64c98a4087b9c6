// SPDX-License-Identifier: MIT
#include "core/FolderPublish.h"

#include <QFile>
#include <QLockFile>

#include "core/CalendarId.h"
#include "core/CollectionUrl.h"
#include "core/FileSaver.h"
#include "core/MonthFolder.h"

#include <optional>

namespace {

// The list is a line per published day; far larger is no list of ours.
constexpr qint64 kListReadLimit = 64 * 1024 * 1024;

std::optional<QByteArray> ReadSmallFile(const QByteArray& path) {
    QFile file;
    if (!OpenRegularFileForReading(file, path) || file.size() > kListReadLimit) {
        return std::nullopt;
    }
    return file.readAll();
}

// The collection's own list, with the requests of a run that stopped replayed on it. A folder
// published before lists were kept per collection has one list, taken for its collection.
PublishedList ReadList(const QByteArray& folder, const QByteArray& path, const QByteArray& key) {
    PublishedList list;
    if (const std::optional<QByteArray> own = ReadSmallFile(path)) {
        list = ParsePublishedList(*own);
    } else if (const std::optional<QByteArray> former =
                   ReadSmallFile(PathInFolder(folder, kPublishedListFileName))) {
        list = ParsePublishedList(*former);
    }
    if (list.collection != key) {
        list = {key, {}};
    }
    if (const std::optional<QByteArray> journal = ReadSmallFile(path + kJournalSuffix)) {
        ReplayPublishJournal(list, *journal);
    }
    return list;
}

}  // namespace

FolderPublishReport PublishFolder(const QByteArray& folder, const QUrl& collection,
                                  CalDavTransport& transport, const QDateTime& stamp,
                                  const PublishProgress& progress) {
    FolderPublishReport report;
    // Two publishes of one folder at once would each keep a list of half the truth.
    QLockFile lock(
        QFile::decodeName(PathInFolder(folder, QByteArray(kPublishedListFileName) + ".lock")));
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

    const QByteArray key = CollectionKey(collection);
    const QByteArray listPath =
        PathInFolder(folder, CollectionFileName(kPublishedListFileName, key));
    const QByteArray journalPath = listPath + kJournalSuffix;
    PublishedList list = ReadList(folder, listPath, key);
    const PublishPlan plan = PlanPublish(days, list, key);
    const QByteArray before = FormatPublishedList(list);
    report.outcome = RunPublish(transport, plan, list, progress, [&](const QByteArray& line) {
        return AppendToFile(journalPath, line);
    });
    const QByteArray after = FormatPublishedList(list);
    const bool journalled = QFile::exists(QFile::decodeName(journalPath));
    if ((after != before || journalled) && !SaveFileWhole(listPath, after)) {
        report.failure = FolderPublishFailure::ListNotSaved;
        return report;
    }
    // The list now holds what the journal told; a journal left by a failed removal replays to
    // the same list.
    QFile::remove(QFile::decodeName(journalPath));
    if (report.outcome.listNotSaved) {
        report.failure = FolderPublishFailure::ListNotSaved;
    } else if (!report.outcome.done && !report.outcome.cancelled) {
        report.failure = FolderPublishFailure::Server;
    }
    return report;
}
