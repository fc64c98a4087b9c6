// SPDX-License-Identifier: MIT
#include "core/PublishRun.h"

#include <QXmlStreamReader>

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

// 412 or 404 means the list and the server disagree. With tag a in the list and b on the server,
// the PUT on a gets 412, HEAD returns b, and the second PUT is made on b. That second answer is
// returned whatever it is, so one resource takes three requests at most.
CalDavResponse PutAsItIsThere(CalDavTransport& transport, const ResourcePut& put) {
    CalDavResponse response = Put(transport, put.resource, put.published, put.etag);
    if (response.status != kPreconditionFailed && response.status != kNotFound) {
        return response;
    }
    const CalDavResponse head = transport.Send("HEAD", put.resource.name, {}, {});
    if (head.status == kNotFound) {
        return Put(transport, put.resource, false, {});
    }
    // A failed lookup is returned in place of the PUT's answer, so the run stops with the status
    // of the HEAD.
    if (!IsSuccess(head.status)) {
        return head;
    }
    return Put(transport, put.resource, true, head.etag);
}

// A resource already gone counts as deleted.
CalDavResponse DeleteAsItIsThere(CalDavTransport& transport, const PublishedResource& gone) {
    // A 404 is returned at once without a lookup; RunPublish accepts it as a finished deletion.
    CalDavResponse response = transport.Send("DELETE", gone.name, Conditions(true, gone.etag), {});
    if (response.status != kPreconditionFailed) {
        return response;
    }
    const CalDavResponse head = transport.Send("HEAD", gone.name, {}, {});
    // This also passes on a 404, when the resource vanished in the meantime, and the caller again
    // counts it as deleted.
    if (!IsSuccess(head.status)) {
        return head;
    }
    return transport.Send("DELETE", gone.name, Conditions(true, head.etag), {});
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
                          const PublishProgress& progress) {
    const int total = static_cast<int>(plan.puts.size() + plan.deletes.size());
    PublishOutcome outcome;
    // An empty plan succeeds without any request, so the server is not even asked about the
    // collection.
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
        // The status stays 207 here, as the request itself was answered; the error text alone
        // tells what was wrong.
        outcome = Failure(outcome, collection, {});
        outcome.error = QStringLiteral("not a calendar collection");
        return outcome;
    }
    int done = 0;
    // One counter runs through both loops: with 3 puts and 2 deletes, the first delete reports 4
    // of 5.
    const auto next = [&] {
        ++done;
        if (progress && !progress(done, total)) {
            outcome.cancelled = true;
            return false;
        }
        return true;
    };
    for (const ResourcePut& put : plan.puts) {
        const CalDavResponse response = PutAsItIsThere(transport, put);
        if (!IsSuccess(response.status)) {
            return Failure(outcome, response, put.resource.name);
        }
        // Recorded before next() is asked, so that a cancelled run still keeps this request in the
        // list. The tag is the one from the PUT that succeeded, not the one in the plan.
        RecordPut(list, put.resource, response.etag);
        ++outcome.puts;
        if (!next()) {
            return outcome;
        }
    }
    for (const PublishedResource& gone : plan.deletes) {
        const CalDavResponse response = DeleteAsItIsThere(transport, gone);
        if (!IsSuccess(response.status) && response.status != kNotFound) {
            return Failure(outcome, response, gone.name);
        }
        RecordDelete(list, gone.name);
        ++outcome.deletes;
        if (!next()) {
            return outcome;
        }
    }
    outcome.done = true;
    return outcome;
}
