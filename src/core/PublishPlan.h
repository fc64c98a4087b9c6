// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>

#include <vector>

#include "core/CalendarExport.h"

// Publishing one way to a calendar collection: one resource per day ("<uid>.ics"), and a list
// beside the data of what the collection holds from us, so that a publish sends only the days
// whose text changed and deletes the days that became empty.

inline constexpr char kPublishedListFileName[] = "caldav-published";

struct PublishedResource {
    QByteArray name;  // "<uid>.ics"
    QByteArray hash;  // of the day's date and text, not of the stamps
    QByteArray etag;  // as the server gave it; empty when it gave none
};

// What the collection at `collection` holds from us, as far as the server confirmed it.
struct PublishedList {
    QByteArray collection;
    std::vector<PublishedResource> resources;
};

// Lines the reader does not take (damaged, or written by a later version) are left out: their
// resources are then sent again, which the conditional requests make safe.
PublishedList ParsePublishedList(const QByteArray& bytes);
QByteArray FormatPublishedList(const PublishedList& list);

// A line of the journal kept beside the list: one request the server confirmed, written at once
// so that a run stopped at any point keeps what it did. The list is written whole at the end.
struct DayResource;
QByteArray PutJournalLine(const DayResource& resource, const QByteArray& etag);
QByteArray DeleteJournalLine(const QByteArray& name);
// The list with the journal's requests applied in order; damaged lines are passed over.
void ReplayPublishJournal(PublishedList& list, const QByteArray& journal);

// What identifies a day's text on the server: its UID and its escaped SUMMARY.
QByteArray DayHash(const QByteArray& uid, const QByteArray& escapedSummary);

struct DayResource {
    QByteArray name;
    QByteArray hash;
    QByteArray body;  // a VCALENDAR with the day's one VEVENT
};

std::vector<DayResource> DayResources(const FolderEvents& events, const QByteArray& calendarId,
                                      const QDateTime& stamp);

struct ResourcePut {
    DayResource resource;
    // On the server as of the list (the PUT then carries If-Match, else If-None-Match: *).
    bool published = false;
    QByteArray etag;
};

struct PublishPlan {
    std::vector<ResourcePut> puts;
    std::vector<PublishedResource> deletes;
};

// A list kept for another collection says nothing about this one: everything is then new.
PublishPlan PlanPublish(const std::vector<DayResource>& current, const PublishedList& last,
                        const QByteArray& collection);

// The list after a request the server confirmed.
void RecordPut(PublishedList& list, const DayResource& resource, const QByteArray& etag);
void RecordDelete(PublishedList& list, const QByteArray& name);
