// SPDX-License-Identifier: MIT
#include "core/SyncRun.h"

#include <set>

#include "core/IcsWriter.h"
#include "core/ScheduleTextDecoding.h"
#include "core/SyncDayTexts.h"

namespace {

// Runs one sync from listing to last DELETE. The names whose tags differ from the state are
// fetched into it, the plan is made from that state and the month texts, and then month files,
// PUTs and DELETEs follow. Requests go through Send and changes of the state through Keep, so the
// journal holds what was confirmed up to the point where a run ends. A helper that returns false
// or nullopt ends the run, with the reason already in the report. The order matters: planning
// needs the fetched resources, and the new token may be kept only after them.
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
constexpr int kPreconditionFailed = 412;
constexpr int kMultiStatus = 207;
// Resources fetched by one calendar-multiget: an answer of some 100 KiB.
constexpr size_t kFetchBatch = 200;

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

// Tokens and paths come from outside and are put into XML by hand, so an ampersand or angle
// bracket in one would otherwise break the request body.
QByteArray XmlEscaped(const QByteArray& text) {
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// The lists are function statics, so the returned reference outlives the call. Any depth other
// than "0" gives the Depth 1 list.
const CalDavHeaders& XmlHeaders(const QByteArray& depth) {
    static const CalDavHeaders kDepth0{{"Content-Type", "application/xml; charset=utf-8"},
                                       {"Depth", "0"}};
    static const CalDavHeaders kDepth1{{"Content-Type", "application/xml; charset=utf-8"},
                                       {"Depth", "1"}};
    return depth == "0" ? kDepth0 : kDepth1;
}

}  // namespace

SyncRun::SyncRun(const QByteArray& folder, const QByteArray& collectionPath,
                 const QByteArray& prefix, CalDavTransport& transport,
                 const FolderSyncOptions& options, SyncStateFile& state, FolderSyncReport& report)
    : m_folder(folder),
      m_collectionPath(collectionPath),
      m_prefix(prefix),
      m_transport(transport),
      m_options(options),
      m_state(state),
      m_report(report) {}

std::optional<CalDavResponse> SyncRun::Send(const QByteArray& method, const QByteArray& resource,
                                            const CalDavHeaders& headers, const QByteArray& body) {
    // Once cancelled, no further request reaches the transport; nullopt tells the caller to unwind
    // without setting a failure.
    if (m_report.cancelled) {
        return std::nullopt;
    }
    CalDavResponse response = m_transport.Send(method, resource, headers, body);
    ++m_report.requests;
    // Asked after the request, not before it. A response that did arrive is still returned, so a
    // PUT the server has taken gets its journal lines, and only the next Send gives nullopt.
    if (m_options.progress && !m_options.progress()) {
        m_report.cancelled = true;
    }
    if (m_report.cancelled && response.status == 0) {
        return std::nullopt;  // the request itself was stopped
    }
    return response;
}

bool SyncRun::Keep(const QByteArray& line) {
    if (!m_state.Keep(line)) {
        m_report.failure = FolderSyncFailure::StateNotSaved;
        return false;
    }
    return true;
}

bool SyncRun::Stop(const CalDavResponse& response, const QByteArray& resource) {
    // The result is always false, so a bool caller can end the run with "return Stop(...)". The
    // resource is empty for requests made to the collection itself.
    m_report.failure = FolderSyncFailure::Server;
    m_report.status = response.status;
    m_report.error = response.error;
    m_report.resource = QString::fromLatin1(resource);
    return false;
}

// A whole listing: what the state knows and the listing lacks is gone from the server.
void SyncRun::AddGone(Listing& listing) const {
    std::set<QByteArray> listed;
    for (const ListedResource& resource : listing.resources) {
        listed.insert(resource.name);
    }
    // With a and b in the state and only a listed, b is added as gone. On a listing of changes
    // alone this would drop every unchanged resource, so List calls it for whole listings only.
    for (const auto& known : m_state.State().resources) {
        if (listed.count(known.first) == 0) {
            listing.resources.push_back({known.first, {}, true, {}});
        }
    }
}

// The changes since the token, or where the server keeps none, the whole collection's tags.
std::optional<CalDavResponse> SyncRun::ReportChanges(const QByteArray& token) {
    // An empty token asks for all members, which is how a first sync starts. The Depth header is 0
    // because the reach of the report is given by sync-level.
    return Send("REPORT", {}, XmlHeaders("0"),
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><sync-collection xmlns=\"DAV:\">"
                "<sync-token>" +
                    XmlEscaped(token) +
                    "</sync-token><sync-level>1</sync-level><prop><getetag/></prop>"
                    "</sync-collection>");
}

// The changes since the token; all members with a new token where the server no longer knows
// the token; or where it keeps no tokens at all, the whole collection's tags.
std::optional<Listing> SyncRun::List() {
    QByteArray token = m_state.State().token;
    std::optional<CalDavResponse> report = ReportChanges(token);
    // A refused token is tried once more as an empty one. Status 0 and 401 are left out, since a
    // different token would not help there, and an empty token has nothing left to drop.
    if (report && report->status != kMultiStatus && report->status != 0 &&
        report->status != kUnauthorized && !token.isEmpty()) {
        token.clear();
        report = ReportChanges(token);
    }
    if (!report) {
        return std::nullopt;
    }
    if (report->status == kMultiStatus) {
        Listing listing = ParseListing(report->body);
        if (listing.valid && !listing.token.isEmpty()) {
            // The local token tells which request was answered. Empty means all members were asked
            // for, so a missing name is gone; otherwise a missing name is merely unchanged.
            if (token.isEmpty()) {
                AddGone(listing);
            }
            return listing;
        }
    }
    // No answer or no authorization ends the run here. Any other outcome, including a 207 without
    // a usable listing or without a token, goes on to the PROPFIND.
    if (report->status == 0 || report->status == kUnauthorized) {
        Stop(*report, {});
        return std::nullopt;
    }
    const std::optional<CalDavResponse> propfind =
        Send("PROPFIND", {}, XmlHeaders("1"),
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
    // With the token empty, Sync clears the stored one too, and the next run asks for all members
    // again.
    listing.token.clear();
    return listing;
}

QByteArray SyncRun::ReceivedLine(const QByteArray& name, const QByteArray& etag,
                                 const QByteArray& body) {
    // Characters that could not be kept are counted straight into the report. The tag is set
    // afterwards because the reader is not given it.
    SyncedResource resource = ReadSyncedResource(name, body, m_prefix, &m_report.charactersLeftOut);
    resource.etag = etag;
    return ResourceJournalLine(name, resource);
}

// Brings the state's entry for one name up to date with the server. True also covers a resource
// that has vanished since it was listed: the 404 is kept as gone and the run continues.
bool SyncRun::FetchOne(const QByteArray& name) {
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
    return Keep(ReceivedLine(name, got->etag, got->body));
}

// In batches of calendar-multiget; a server that does not answer one gets a GET each.
bool SyncRun::Fetch(const std::vector<QByteArray>& names) {
    // 450 names make the batches 0 to 199, 200 to 399 and 400 to 449. The min keeps the last one
    // inside the vector.
    for (size_t first = 0; first < names.size(); first += kFetchBatch) {
        const size_t end = std::min(names.size(), first + kFetchBatch);
        // A batch of a single name goes straight to GET, as does everything after the server has
        // once failed to answer a multiget.
        if (m_multiget && end - first > 1) {
            QByteArray body =
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><C:calendar-multiget xmlns=\"DAV:\" "
                "xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><prop><getetag/><C:calendar-data/>"
                "</prop>";
            for (size_t i = first; i < end; ++i) {
                body += "<href>" + XmlEscaped(m_collectionPath + names[i]) + "</href>";
            }
            body += "</C:calendar-multiget>";
            const std::optional<CalDavResponse> got = Send("REPORT", {}, XmlHeaders("1"), body);
            if (!got) {
                return false;
            }
            const Listing listing = ParseListing(got->body);
            if (got->status == kMultiStatus && listing.valid) {
                // Names still waiting for an answer. Each is erased when its entry comes, so a
                // name that was not asked for, or comes a second time, is skipped below, and what
                // remains was left out of the answer.
                std::set<QByteArray> asked(names.begin() + static_cast<qsizetype>(first),
                                           names.begin() + static_cast<qsizetype>(end));
                // One journal entry, synced once, for the whole answer.
                QByteArray lines;
                for (const ListedResource& resource : listing.resources) {
                    if (asked.erase(resource.name) == 0) {
                        continue;
                    }
                    lines += resource.gone
                                 ? GoneJournalLine(resource.name)
                                 : ReceivedLine(resource.name, resource.etag, resource.data);
                }
                if (!Keep(lines)) {
                    return false;
                }
                // What the answer left out is fetched alone.
                for (const QByteArray& name : asked) {
                    if (!FetchOne(name)) {
                        return false;
                    }
                }
                continue;
            }
            if (got->status == 0 || got->status == kUnauthorized) {
                return Stop(*got, {});
            }
            // Any other answer turns multiget off for the rest of the run, and this same batch
            // falls through to the single GETs below.
            m_multiget = false;
        }
        for (size_t i = first; i < end; ++i) {
            if (!FetchOne(names[i])) {
                return false;
            }
        }
    }
    return true;
}

bool SyncRun::Put(const DayPut& put, const QDateTime& stamp) {
    // The day is "YYYYMMDD": "20240305" gives 2024, 3 and 5.
    const int year = put.day.left(4).toInt();
    const int month = put.day.mid(4, 2).toInt();
    const int day = put.day.right(2).toInt();
    bool replaced = false;
    const QString summary = DecodeScheduleText(put.text, &replaced);
    // The UID is the resource name without its last four characters, so the name must have at
    // least that many.
    const QByteArray uid = put.name.chopped(4);
    const QByteArray body =
        FormatIcsCalendar(FormatIcsEvent({year, month, day, summary, stamp}, uid, stamp));
    CalDavHeaders headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    // Without a known tag the PUT may only create; with one it may only replace the version the
    // state has seen. In both cases a change made on the server meanwhile gives 412 instead of
    // being overwritten.
    headers.append(put.etag.isEmpty() ? qMakePair(QByteArray("If-None-Match"), QByteArray("*"))
                                      : qMakePair(QByteArray("If-Match"), put.etag));
    const std::optional<CalDavResponse> response = Send("PUT", put.name, headers, body);
    if (!response) {
        return false;
    }
    if (response->status == kPreconditionFailed) {
        // Changed there since the listing: what it holds now is the other side of a conflict.
        if (!FetchOne(put.name)) {
            return false;
        }
        // Read after FetchOne, so the conflict shows the server's present text. No day line is
        // kept, so the last agreement stands, and true lets the other days go on.
        const auto& resources = m_state.State().resources;
        m_report.conflicts.push_back(
            {put.day, put.text, ServerDayText(resources, put.day, put.name)});
        return true;
    }
    if (!IsSuccess(response->status)) {
        return Stop(*response, put.name);
    }
    int ignored = 0;
    // The entry is written as if the resource had been read back. If the response carries no tag,
    // the empty one differs from the tag in a later listing and the resource is fetched then.
    const SyncedResource sent{response->etag, put.day, CleanedDayText(summary, &ignored), true, -1};
    if (!Keep(ResourceJournalLine(put.name, sent))) {
        return false;
    }
    ++m_report.sent;
    // The agreement holds the text as it stands here and, for the other side, the cleaned text of
    // the resource entry; the two may differ.
    return Keep(DayJournalLine(put.day, {put.text, sent.text}));
}

bool SyncRun::Delete(const DayDelete& gone) {
    const std::optional<CalDavResponse> response =
        Send("DELETE", gone.name, {{"If-Match", gone.etag}}, {});
    if (!response) {
        return false;
    }
    // The resource changed since it was listed. If it still exists after the fetch, that is a
    // conflict with an empty text on this side; if the fetch found it gone, the deletion counts as
    // done and goes on below.
    if (response->status == kPreconditionFailed) {
        if (!FetchOne(gone.name)) {
            return false;
        }
        const auto& resources = m_state.State().resources;
        if (resources.count(gone.name) != 0) {
            m_report.conflicts.push_back(
                {gone.day, {}, ServerDayText(resources, gone.day, gone.name)});
            return true;
        }
    } else if (!IsSuccess(response->status) && response->status != kNotFound) {
        return Stop(*response, gone.name);
    }
    // After a 412 followed by a 404 this line is journaled a second time, which changes nothing,
    // as removing an unknown name has no effect.
    if (!Keep(GoneJournalLine(gone.name))) {
        return false;
    }
    ++m_report.deleted;
    // This side is now empty. If thereAfter is empty as well, replaying the line removes the day
    // from the state.
    return Keep(DayJournalLine(gone.day, {{}, gone.thereAfter}));
}

void SyncRun::Sync(const QDateTime& stamp) {
    const std::optional<Listing> listing = List();
    if (!listing) {
        return;
    }
    std::vector<QByteArray> changed;
    for (const ListedResource& listed : listing->resources) {
        const auto& resources = m_state.State().resources;
        const auto known = resources.find(listed.name);
        if (listed.gone) {
            // A gone name the state never had needs no line. Keep erases the entry that known
            // points to, so known must not be used after it.
            if (known != resources.end() && !Keep(GoneJournalLine(listed.name))) {
                return;
            }
        } else if (known == resources.end() || known->second.etag != listed.etag) {
            // An equal tag means the stored text is still right. This also spares fetching what an
            // earlier PUT sent, when its response gave the tag.
            changed.push_back(listed.name);
        }
    }
    if (!Fetch(changed)) {
        return;
    }
    // A listing without a token (the PROPFIND) forgets the one the server no longer takes.
    if (listing->token != m_state.State().token && !Keep(TokenJournalLine(listing->token))) {
        return;
    }
    const SyncPlan plan = PlanSync(m_state.State(), ReadDayTexts(m_folder),
                                   m_state.State().resources, m_prefix, m_options.held);
    // Assigned before any PUT or DELETE, since those append their own conflicts to this list.
    m_report.conflicts = plan.conflicts;
    m_report.waiting = plan.waiting;
    QByteArray agreements;
    for (const auto& [day, agreed] : plan.agreements) {
        agreements += DayJournalLine(day, agreed);
    }
    // All agreements go in one Keep, so the journal is synced once for them and not once a day.
    if (!agreements.isEmpty() && !Keep(agreements)) {
        return;
    }
    const bool written = WriteDayTexts(
        m_folder, plan.downloads,
        [&](const std::vector<const DayText*>& month) {
            // A downloaded day reads the same on both sides, so its text is recorded twice. The
            // whole month goes into one Keep, whose result is handed back to WriteDayTexts.
            QByteArray lines;
            for (const DayText* day : month) {
                lines += DayJournalLine(day->day, {day->text, day->text});
            }
            m_report.received += static_cast<int>(month.size());
            return Keep(lines);
        },
        &m_report.monthsWritten, &m_report.monthNotSaved);
    if (!written) {
        // The callback's Keep may have failed and set StateNotSaved already; that reason must not
        // be replaced by MonthNotSaved.
        if (m_report.failure == FolderSyncFailure::None) {
            m_report.failure = FolderSyncFailure::MonthNotSaved;
        }
        return;
    }
    // The first PUT or DELETE that returns false ends the run. Those before it are in the journal
    // and need not be repeated.
    for (const DayPut& put : plan.puts) {
        if (!Put(put, stamp)) {
            return;
        }
    }
    for (const DayDelete& gone : plan.deletes) {
        if (!Delete(gone)) {
            return;
        }
    }
}
