// SPDX-License-Identifier: MIT
#include "core/FolderSync.h"

#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <optional>
#include <set>

#include "core/CalendarId.h"
#include "core/CollectionUrl.h"
#include "core/FileSaver.h"
#include "core/IcsFormat.h"
#include "core/IcsReader.h"
#include "core/IcsWriter.h"
#include "core/MonthFileFormat.h"
#include "core/MonthFolder.h"
#include "core/MonthGrid.h"
#include "core/Multistatus.h"
#include "core/PublishPlan.h"
#include "core/ScheduleTextDecoding.h"
#include "core/Text.h"

namespace {

constexpr qint64 kStateReadLimit = 256 * 1024 * 1024;
constexpr int kNotFound = 404;
constexpr int kPreconditionFailed = 412;
constexpr int kMultiStatus = 207;

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

std::optional<QByteArray> ReadSmallFile(const QByteArray& path) {
    QFile file;
    if (!OpenRegularFileForReading(file, path) || file.size() > kStateReadLimit) {
        return std::nullopt;
    }
    return file.readAll();
}

QByteArray DayKey(int year, int month, int day) {
    return IcsDate(year, month, day);
}

QByteArray XmlEscaped(const QByteArray& text) {
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// A text of another client as a paste goes in: line breaks become blanks, look-alikes their
// CP932 forms, and what CP932 cannot hold is left out and counted.
QByteArray Cleaned(const QString& text, int* leftOut) {
    const StorableText storable = ToStorable(text);
    *leftOut += static_cast<int>(storable.leftOut.toUcs4().size());
    return ToCp932(storable.text);
}

// "10:00 歯医者", "旅行〜5/6": what another client's event gives its first day.
SyncedResource ForeignResource(const QByteArray& body, int* leftOut) {
    SyncedResource resource;
    const std::vector<IcsEvent> events = ReadIcsEvents(body);
    if (events.empty() || events.front().firstDay.year() < 0 ||
        events.front().firstDay.year() > 9999) {
        return resource;
    }
    const IcsEvent& event = events.front();
    QString text = event.summary;
    if (event.start.isValid()) {
        text = event.start.toString(QStringLiteral("H:mm")) + QLatin1Char(' ') + text;
        resource.startMinutes = event.start.hour() * 60 + event.start.minute();
    }
    if (event.lastDay > event.firstDay) {
        text += QStringLiteral("〜%1/%2").arg(event.lastDay.month()).arg(event.lastDay.day());
    }
    resource.day = DayKey(event.firstDay.year(), event.firstDay.month(), event.firstDay.day());
    resource.text = Cleaned(text, leftOut);
    return resource;
}

struct HereTexts {
    std::map<QByteArray, QByteArray> days;
};

HereTexts ReadHere(const QByteArray& folder) {
    HereTexts here;
    for (const MonthFileEntry& entry : ListMonthFiles(folder)) {
        const MonthReading month = NearestReading(entry.readings);
        const MonthFileTexts file = ReadMonthFileTexts(folder, entry.name);
        if (file.status != MonthTextsStatus::Read) {
            continue;
        }
        const MonthLayout layout = LayOutMonth(month.year, month.month);
        for (int cell = 0; cell < kGridCells; ++cell) {
            const QByteArray& text = file.texts[static_cast<size_t>(cell)];
            const int day = DayOfCell(layout, cell);
            if (!text.isEmpty() && day != 0) {
                here.days[DayKey(month.year, month.month, day)] = text;
            }
        }
    }
    return here;
}

class Run {
  public:
    Run(const QByteArray& folder, CalDavTransport& transport, const FolderSyncOptions& options,
        SyncState& state, const QByteArray& journalPath, FolderSyncReport& report)
        : m_folder(folder),
          m_transport(transport),
          m_options(options),
          m_state(state),
          m_journalPath(journalPath),
          m_report(report) {}

    bool Sync(const QByteArray& prefix, const QDateTime& stamp);

  private:
    std::optional<CalDavResponse> Send(const QByteArray& method, const QByteArray& resource,
                                       const CalDavHeaders& headers, const QByteArray& body);
    bool Keep(const QByteArray& line);
    bool Stop(const CalDavResponse& response, const QByteArray& resource);
    std::optional<Listing> List();
    void AddGone(Listing& listing) const;
    bool Fetch(const QByteArray& name, const QByteArray& prefix);
    bool WriteMonths(const std::vector<DayText>& downloads);
    bool Put(const DayPut& put, const QDateTime& stamp);
    bool Delete(const DayDelete& gone);

    QByteArray m_folder;
    CalDavTransport& m_transport;
    const FolderSyncOptions& m_options;
    SyncState& m_state;
    QByteArray m_journalPath;
    FolderSyncReport& m_report;
};

std::optional<CalDavResponse> Run::Send(const QByteArray& method, const QByteArray& resource,
                                        const CalDavHeaders& headers, const QByteArray& body) {
    if (m_report.cancelled) {
        return std::nullopt;
    }
    CalDavResponse response = m_transport.Send(method, resource, headers, body);
    ++m_report.requests;
    if (m_options.progress && !m_options.progress()) {
        m_report.cancelled = true;
    }
    return response;
}

bool Run::Keep(const QByteArray& line) {
    if (!AppendToFile(m_journalPath, line)) {
        m_report.failure = FolderSyncFailure::StateNotSaved;
        return false;
    }
    ReplaySyncJournal(m_state, line);
    return true;
}

bool Run::Stop(const CalDavResponse& response, const QByteArray& resource) {
    m_report.failure = FolderSyncFailure::Server;
    m_report.status = response.status;
    m_report.error = response.error;
    m_report.resource = QString::fromLatin1(resource);
    return false;
}

// A whole listing: what the state knows and the listing lacks is gone from the server.
void Run::AddGone(Listing& listing) const {
    std::set<QByteArray> listed;
    for (const ListedResource& resource : listing.resources) {
        listed.insert(resource.name);
    }
    for (const auto& known : m_state.resources) {
        if (listed.count(known.first) == 0) {
            listing.resources.push_back({known.first, {}, true});
        }
    }
}

// The changes since the token, or where the server keeps none, the whole collection's tags.
std::optional<Listing> Run::List() {
    const CalDavHeaders xml{{"Content-Type", "application/xml; charset=utf-8"}};
    CalDavHeaders depth0 = xml;
    depth0.append(qMakePair(QByteArray("Depth"), QByteArray("0")));
    const std::optional<CalDavResponse> report =
        Send("REPORT", {}, depth0,
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><sync-collection xmlns=\"DAV:\">"
             "<sync-token>" +
                 XmlEscaped(m_state.token) +
                 "</sync-token><sync-level>1</sync-level><prop><getetag/></prop>"
                 "</sync-collection>");
    if (!report) {
        return std::nullopt;
    }
    if (report->status == kMultiStatus) {
        Listing listing = ParseListing(report->body);
        if (listing.valid && !listing.token.isEmpty()) {
            if (m_state.token.isEmpty()) {
                AddGone(listing);
            }
            return listing;
        }
    }
    if (report->status == 0 || report->status == 401) {
        Stop(*report, {});
        return std::nullopt;
    }
    CalDavHeaders depth1 = xml;
    depth1.append(qMakePair(QByteArray("Depth"), QByteArray("1")));
    const std::optional<CalDavResponse> propfind =
        Send("PROPFIND", {}, depth1,
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><propfind xmlns=\"DAV:\"><prop>"
             "<getetag/></prop></propfind>");
    if (!propfind) {
        return std::nullopt;
    }
    Listing listing = ParseListing(propfind->body);
    if (propfind->status != kMultiStatus || !listing.valid) {
        Stop(*propfind, {});
        return std::nullopt;
    }
    AddGone(listing);
    listing.token.clear();
    return listing;
}

bool Run::Fetch(const QByteArray& name, const QByteArray& prefix) {
    const std::optional<CalDavResponse> got = Send("GET", name, {}, {});
    if (!got) {
        return false;
    }
    if (got->status == kNotFound) {
        return Keep(GoneJournalLine(name));
    }
    if (!IsSuccess(got->status)) {
        return Stop(*got, name);
    }
    const QByteArray date = name.mid(prefix.size(), 8);
    SyncedResource resource;
    if (name.startsWith(prefix) && name == prefix + date + ".ics") {
        const std::vector<IcsEvent> events = ReadIcsEvents(got->body);
        resource.ours = true;
        resource.day = date;
        resource.text = events.empty()
                            ? QByteArray()
                            : Cleaned(events.front().summary, &m_report.charactersLeftOut);
    } else {
        resource = ForeignResource(got->body, &m_report.charactersLeftOut);
    }
    resource.etag = got->etag;
    return Keep(ResourceJournalLine(name, resource));
}

bool Run::WriteMonths(const std::vector<DayText>& downloads) {
    std::map<QByteArray, std::vector<const DayText*>> months;
    for (const DayText& download : downloads) {
        months[download.day.left(6)].push_back(&download);
    }
    for (const auto& [key, days] : months) {
        const int year = key.left(4).toInt();
        const int month = key.mid(4, 2).toInt();
        const QByteArray name = MonthFileName(year, month);
        const MonthReading taken = NearestReading(ReadingsOfMonthFileName(name));
        if (taken.year != year || taken.month != month) {
            continue;  // its file is read as another month; the day stays as it was agreed
        }
        MonthFileTexts file = ReadMonthFileTexts(m_folder, name);
        if (file.status == MonthTextsStatus::TooLarge ||
            (file.status == MonthTextsStatus::Unreadable &&
             QFile::exists(QFile::decodeName(PathInFolder(m_folder, name))))) {
            continue;
        }
        const MonthLayout layout = LayOutMonth(year, month);
        for (const DayText* day : days) {
            file.texts[static_cast<size_t>(CellOfDay(layout, day->day.right(2).toInt()))] =
                day->text;
        }
        if (!SaveFileWhole(PathInFolder(m_folder, name), FormatMonthFile(file.texts))) {
            m_report.failure = FolderSyncFailure::MonthNotSaved;
            m_report.monthNotSaved = name;
            return false;
        }
        m_report.monthsWritten.push_back(key);
        for (const DayText* day : days) {
            if (!Keep(DayJournalLine(day->day, {day->text, day->text}))) {
                return false;
            }
            ++m_report.received;
        }
    }
    return true;
}

bool Run::Put(const DayPut& put, const QDateTime& stamp) {
    const int year = put.day.left(4).toInt();
    const int month = put.day.mid(4, 2).toInt();
    const int day = put.day.right(2).toInt();
    bool replaced = false;
    const QString summary = DecodeScheduleText(put.text, &replaced);
    const QByteArray uid = put.name.chopped(4);
    const QByteArray body =
        FormatIcsCalendar(FormatIcsEvent({year, month, day, summary, stamp}, uid, stamp));
    CalDavHeaders headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    headers.append(put.etag.isEmpty() ? qMakePair(QByteArray("If-None-Match"), QByteArray("*"))
                                      : qMakePair(QByteArray("If-Match"), put.etag));
    const std::optional<CalDavResponse> response = Send("PUT", put.name, headers, body);
    if (!response) {
        return false;
    }
    if (response->status == kPreconditionFailed) {
        m_report.conflicts.push_back({put.day, put.text, {}});
        return true;
    }
    if (!IsSuccess(response->status)) {
        return Stop(*response, put.name);
    }
    int ignored = 0;
    const SyncedResource sent{response->etag, put.day, Cleaned(summary, &ignored), true, -1};
    if (!Keep(ResourceJournalLine(put.name, sent))) {
        return false;
    }
    ++m_report.sent;
    return Keep(DayJournalLine(put.day, {put.text, sent.text}));
}

bool Run::Delete(const DayDelete& gone) {
    const std::optional<CalDavResponse> response =
        Send("DELETE", gone.name, {{"If-Match", gone.etag}}, {});
    if (!response) {
        return false;
    }
    if (response->status == kPreconditionFailed) {
        m_report.conflicts.push_back({gone.day, {}, {}});
        return true;
    }
    if (!IsSuccess(response->status) && response->status != kNotFound) {
        return Stop(*response, gone.name);
    }
    if (!Keep(GoneJournalLine(gone.name))) {
        return false;
    }
    ++m_report.deleted;
    return Keep(DayJournalLine(gone.day, {{}, gone.thereAfter}));
}

bool Run::Sync(const QByteArray& prefix, const QDateTime& stamp) {
    const std::optional<Listing> listing = List();
    if (!listing) {
        return false;
    }
    for (const ListedResource& listed : listing->resources) {
        const auto known = m_state.resources.find(listed.name);
        if (listed.gone) {
            if (known != m_state.resources.end() && !Keep(GoneJournalLine(listed.name))) {
                return false;
            }
        } else if (known == m_state.resources.end() || known->second.etag != listed.etag) {
            if (!Fetch(listed.name, prefix)) {
                return false;
            }
        }
    }
    if (!listing->token.isEmpty() && listing->token != m_state.token &&
        !Keep(TokenJournalLine(listing->token))) {
        return false;
    }
    const SyncPlan plan =
        PlanSync(m_state, ReadHere(m_folder).days, m_state.resources, prefix, m_options.held);
    m_report.conflicts = plan.conflicts;
    m_report.waiting = plan.waiting;
    for (const auto& [day, agreed] : plan.agreements) {
        if (!Keep(DayJournalLine(day, agreed))) {
            return false;
        }
    }
    if (!WriteMonths(plan.downloads)) {
        return false;
    }
    for (const DayPut& put : plan.puts) {
        if (!Put(put, stamp)) {
            return false;
        }
    }
    for (const DayDelete& gone : plan.deletes) {
        if (!Delete(gone)) {
            return false;
        }
    }
    return true;
}

}  // namespace

FolderSyncReport SyncFolder(const QByteArray& folder, const QUrl& collection,
                            CalDavTransport& transport, const QDateTime& stamp,
                            const FolderSyncOptions& options) {
    FolderSyncReport report;
    QLockFile lock(
        QFile::decodeName(PathInFolder(folder, QByteArray(kPublishedListFileName) + ".lock")));
    if (!lock.tryLock()) {
        report.failure = FolderSyncFailure::Busy;
        return report;
    }
    const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
    if (!id) {
        report.failure = FolderSyncFailure::NoCalendarId;
        return report;
    }
    const QByteArray prefix = DayUid(*id, 2000, 1, 1).chopped(8);
    const QByteArray key = CollectionKey(collection);
    const QByteArray statePath = PathInFolder(folder, CollectionFileName(kSyncStateFileName, key));
    const QByteArray journalPath = statePath + kJournalSuffix;
    SyncState state;
    if (const std::optional<QByteArray> bytes = ReadSmallFile(statePath)) {
        state = ParseSyncState(*bytes);
    }
    if (state.collection != key) {
        state = {key, {}, {}, {}};
    }
    if (const std::optional<QByteArray> journal = ReadSmallFile(journalPath)) {
        ReplaySyncJournal(state, *journal);
    }
    Run(folder, transport, options, state, journalPath, report).Sync(prefix, stamp);
    if (QFile::exists(QFile::decodeName(journalPath))) {
        if (!SaveFileWhole(statePath, FormatSyncState(state))) {
            report.failure = FolderSyncFailure::StateNotSaved;
            return report;
        }
        QFile::remove(QFile::decodeName(journalPath));
    }
    return report;
}
