// SPDX-License-Identifier: MIT
#include "core/PublishPlan.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/CalendarId.h"
#include "core/IcsFormat.h"

namespace {

// Works out which day resources a publish must send or delete, by comparing the current days with
// the list of what the collection was last confirmed to hold. DayResources gives each day a name,
// hash and body, and PlanPublish matches these by name and hash against a list that
// ParsePublishedList reads back. RecordPut and RecordDelete update that list after a confirmed
// request, and ReplayPublishJournal applies journal lines through the same two functions. The
// journal must be replayed before planning, or requests already confirmed are planned again.
constexpr QByteArrayView kHeader = "okurimo-published 1";

// The size test refuses a bare ".ics". No slash, tab or blank passes, so a name read from disk
// stays one field and one path segment.
bool IsResourceName(QByteArrayView name) {
    return name.endsWith(".ics") && name.size() > 4 &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '.' || c == '_';
           });
}

// An entity tag is visible ASCII (or higher bytes) without blanks.
bool IsStoredField(QByteArrayView field) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // fail the test. An empty field passes, which allows a missing etag; callers check the hash
    // for emptiness themselves.
    return std::all_of(field.begin(), field.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
}

std::vector<PublishedResource>::iterator Find(PublishedList& list, const QByteArray& name) {
    return std::find_if(list.resources.begin(), list.resources.end(),
                        [&](const PublishedResource& r) { return r.name == name; });
}

}  // namespace

// Keeps 32 hex digits, the first 128 bits of the SHA-256. The line feed marks where the UID ends,
// so "a" with "bc" and "ab" with "c" hash differently. Stored lists hold these values: any change
// here makes every published day look changed.
QByteArray DayHash(const QByteArray& uid, const QByteArray& escapedSummary) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(uid);
    hash.addData("\n");
    hash.addData(escapedSummary);
    return hash.result().toHex().left(32);
}

QByteArray PutJournalLine(const DayResource& resource, const QByteArray& etag) {
    return resource.name + '\t' + resource.hash + '\t' + etag + "\r\n";
}

// Two fields mark a delete; a put line has three, even when its etag is empty.
QByteArray DeleteJournalLine(const QByteArray& name) {
    return name + "\t-\r\n";
}

void ReplayPublishJournal(PublishedList& list, const QByteArray& journal) {
    for (QByteArray line : journal.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2 && fields[1] == "-" && IsResourceName(fields[0])) {
            RecordDelete(list, fields[0]);
        } else if (fields.size() == 3 && IsResourceName(fields[0]) && !fields[1].isEmpty() &&
                   IsStoredField(fields[1]) && IsStoredField(fields[2])) {
            // The body stays empty because RecordPut reads only the name and the hash.
            RecordPut(list, {fields[0], fields[1], {}}, fields[2]);
        }
    }
}

PublishedList ParsePublishedList(const QByteArray& bytes) {
    PublishedList list;
    const QList<QByteArray> lines = bytes.split('\n');
    // Without the header the result is an empty list with an empty collection, so a plan for a
    // named collection sends every day and deletes nothing.
    if (lines.size() < 2 || lines[0].trimmed() != kHeader) {
        return list;
    }
    list.collection = lines[1].trimmed();
    QSet<QByteArray> names;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3 || !IsResourceName(fields[0]) || fields[1].isEmpty() ||
            !IsStoredField(fields[1]) || !IsStoredField(fields[2])) {
            continue;
        }
        // The first line of a name counts; looked up by hash, as a list has a line per day.
        if (!names.contains(fields[0])) {
            names.insert(fields[0]);
            list.resources.push_back({fields[0], fields[1], fields[2]});
        }
    }
    return list;
}

QByteArray FormatPublishedList(const PublishedList& list) {
    QByteArray bytes = kHeader.toByteArray() + "\r\n" + list.collection + "\r\n";
    for (const PublishedResource& resource : list.resources) {
        bytes += resource.name + '\t' + resource.hash + '\t' + resource.etag + "\r\n";
    }
    return bytes;
}

std::vector<DayResource> DayResources(const FolderEvents& events, const QByteArray& calendarId,
                                      const QDateTime& stamp) {
    std::vector<DayResource> resources;
    resources.reserve(events.events.size());
    for (const DayEvent& event : events.events) {
        // The UID depends on the calendar and date, not the text, so an edited day keeps its
        // resource name and becomes an update.
        const QByteArray uid = DayUid(calendarId, event.year, event.month, event.day);
        resources.push_back({uid + ".ics", DayHash(uid, EscapeIcsText(event.summary)),
                             FormatIcsCalendar(FormatIcsEvent(event, uid, stamp))});
    }
    return resources;
}

// Example: the list holds A, B and C, and the current days are A unchanged, B with a new hash, and
// D. B is put with its stored etag, D is put as new, and C is deleted.
PublishPlan PlanPublish(const std::vector<DayResource>& current, const PublishedList& last,
                        const QByteArray& collection) {
    const bool sameCollection = last.collection == collection;
    QHash<QByteArray, const PublishedResource*> published;
    if (sameCollection) {
        for (const PublishedResource& resource : last.resources) {
            // The map points into last.resources, which must stay unmodified while the map is in
            // use.
            published.insert(resource.name, &resource);
        }
    }
    PublishPlan plan;
    for (const DayResource& resource : current) {
        const auto known = published.constFind(resource.name);
        if (known == published.cend()) {
            plan.puts.push_back({resource, false, {}});
            continue;
        }
        if ((*known)->hash != resource.hash) {
            plan.puts.push_back({resource, true, (*known)->etag});
        }
        // Unchanged days are taken out too: whatever remains in the map is a day that no longer
        // exists and gets deleted below.
        published.remove(resource.name);
    }
    // In the list's order, so that the plan is the same at every run.
    for (const PublishedResource& resource : last.resources) {
        if (sameCollection && published.contains(resource.name)) {
            plan.deletes.push_back(resource);
        }
    }
    return plan;
}

void RecordPut(PublishedList& list, const DayResource& resource, const QByteArray& etag) {
    const auto found = Find(list, resource.name);
    if (found != list.resources.end()) {
        found->hash = resource.hash;
        // The old etag is replaced even by an empty one, since it belonged to the previous text.
        found->etag = etag;
    } else {
        list.resources.push_back({resource.name, resource.hash, etag});
    }
}

// An unlisted name changes nothing, so replaying a delete twice is harmless. Erasing keeps the
// order of the rest, which the plan's deletes follow.
void RecordDelete(PublishedList& list, const QByteArray& name) {
    const auto found = Find(list, name);
    if (found != list.resources.end()) {
        list.resources.erase(found);
    }
}
