// SPDX-License-Identifier: MIT
#include "core/PublishRun.h"

#include <QXmlStreamReader>

#include "core/IcsFormat.h"
#include "core/IcsReader.h"

namespace {

// Sends a publish plan to the server: it first asks whether the target is a calendar collection,
// then makes the puts, then the deletes, one request at a time. Each confirmed request is written
// into the caller's list before progress is reported, so the list holds what was done however the
// run ends. When the server's state differs from the list, the helpers look the resource up with
// HEAD and repeat the request once. The first failure that remains ends the run.
constexpr int kNotFound = 404;
constexpr int kPreconditionFailed = 412;

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

// If-Match on a known tag, If-None-Match on a resource that should not be there yet; no
// condition where the server never gave a tag.
CalDavHeaders Conditions(bool exists, const QByteArray& etag) {
    // Existence is tested before the tag, so a tag passed along for a new resource is ignored.
    if (!exists) {
        return {{"If-None-Match", "*"}};
    }
    if (etag.isEmpty()) {
        return {};
    }
    return {{"If-Match", etag}};
}

CalDavResponse Put(CalDavTransport& transport, const DayResource& resource, bool exists,
                   const QByteArray& etag) {
    CalDavHeaders headers = Conditions(exists, etag);
    headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("text/calendar; charset=utf-8")));
    return transport.Send("PUT", resource.name, headers, resource.body);
}

// The day's text of a resource as the server holds it, hashed as the plan hashes ours.
QByteArray ServerHash(const QByteArray& calendar) {
    const std::vector<IcsEvent> events = ReadIcsEvents(calendar);
    if (events.size() != 1) {
        return {};
    }
    return DayHash(events.front().uid, EscapeIcsText(events.front().summary));
}

enum class PutResult { Sent, Conflict, Failed };

// A resource changed on the server since the list was made is the other side's change, never
// overwritten: the day is a conflict.
PutResult PutAsItIsThere(CalDavTransport& transport, const ResourcePut& put,
                         CalDavResponse& response) {
    response = Put(transport, put.resource, put.published, put.etag);
    if (response.status == kNotFound && put.published) {
        // Removed on the server: putting it again overwrites nothing.
        response = Put(transport, put.resource, false, {});
    }
    if (response.status != kPreconditionFailed) {
        return IsSuccess(response.status) ? PutResult::Sent : PutResult::Failed;
    }
    // Changed on the server, or put by a run that stopped before its answer: the same text is
    // ours, any other the other side's.
    const CalDavResponse there = transport.Send("GET", put.resource.name, {}, {});
    if (there.status == kNotFound && put.published) {
        response = Put(transport, put.resource, false, {});
        return IsSuccess(response.status) ? PutResult::Sent : PutResult::Failed;
    }
    if (!IsSuccess(there.status)) {
        response = there;
        return PutResult::Failed;
    }
    if (ServerHash(there.body) != put.resource.hash) {
        return PutResult::Conflict;
    }
    response = there;
    return PutResult::Sent;
}

// A resource already gone counts as deleted; one changed on the server is left to the user.
// (A condition on a resource that is gone fails too: a 412 is looked into.)
CalDavResponse DeleteAsItIsThere(CalDavTransport& transport, const PublishedResource& gone) {
    const CalDavResponse response =
        transport.Send("DELETE", gone.name, Conditions(true, gone.etag), {});
    if (response.status != kPreconditionFailed) {
        return response;
    }
    const CalDavResponse head = transport.Send("HEAD", gone.name, {}, {});
    return head.status == kNotFound ? head : response;
}

// The collection answers a PROPFIND of its resource type with a calendar element inside.
bool IsCalendarCollection(const QByteArray& multistatus) {
    // A parse error also makes atEnd() true, so a broken answer ends the loop and gives false
    // unless the calendar element came before the error. The flag makes a calendar element outside
    // resourcetype count for nothing.
    QXmlStreamReader xml(multistatus);
    bool inResourceType = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("resourcetype")) {
            inResourceType = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("resourcetype")) {
            inResourceType = false;
        } else if (inResourceType && xml.isStartElement() &&
                   xml.name() == QLatin1String("calendar") &&
                   xml.namespaceUri() == QLatin1String("urn:ietf:params:xml:ns:caldav")) {
            return true;
        }
    }
    return false;
}

// Takes the outcome by value and fills in the failure alone, so the counts of puts and deletes
// made so far are kept.
PublishOutcome Failure(PublishOutcome outcome, const CalDavResponse& response,
                       const QByteArray& resource) {
    outcome.status = response.status;
    outcome.error = response.error;
    outcome.resource = QString::fromLatin1(resource);
    return outcome;
}

}  // namespace

PublishOutcome RunPublish(CalDavTransport& transport, const PublishPlan& plan, PublishedList& list,
                          const PublishProgress& progress, const PublishJournal& journal) {
    const int total = static_cast<int>(plan.puts.size() + plan.deletes.size());
    PublishOutcome outcome;
    if (total == 0) {
        outcome.done = true;
        return outcome;
    }
    const CalDavResponse collection = transport.Send(
        "PROPFIND", {}, {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}},
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<propfind xmlns=\"DAV:\"><prop><resourcetype/></prop></propfind>");
    if (collection.status != 207) {
        return Failure(outcome, collection, {});
    }
    if (!IsCalendarCollection(collection.body)) {
        outcome = Failure(outcome, collection, {});
        outcome.error = QStringLiteral("not a calendar collection");
        return outcome;
    }
    int done = 0;
    const auto next = [&] {
        ++done;
        if (progress && !progress(done, total)) {
            outcome.cancelled = true;
            return false;
        }
        return true;
    };
    const auto keep = [&](const QByteArray& line) {
        if (journal && !journal(line)) {
            outcome.listNotSaved = true;
            return false;
        }
        return true;
    };
    for (const ResourcePut& put : plan.puts) {
        CalDavResponse response;
        const PutResult result = PutAsItIsThere(transport, put, response);
        if (result == PutResult::Failed) {
            return Failure(outcome, response, put.resource.name);
        }
        if (result == PutResult::Conflict) {
            outcome.conflicts.push_back(put.resource.name);
        } else {
            RecordPut(list, put.resource, response.etag);
            ++outcome.puts;
            if (!keep(PutJournalLine(put.resource, response.etag))) {
                return outcome;
            }
        }
        if (!next()) {
            return outcome;
        }
    }
    for (const PublishedResource& gone : plan.deletes) {
        const CalDavResponse response = DeleteAsItIsThere(transport, gone);
        if (response.status == kPreconditionFailed) {
            outcome.conflicts.push_back(gone.name);
        } else if (!IsSuccess(response.status) && response.status != kNotFound) {
            return Failure(outcome, response, gone.name);
        } else {
            RecordDelete(list, gone.name);
            ++outcome.deletes;
            if (!keep(DeleteJournalLine(gone.name))) {
                return outcome;
            }
        }
        if (!next()) {
            return outcome;
        }
    }
    outcome.done = true;
    return outcome;
}
