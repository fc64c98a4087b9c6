// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <map>

// What a two-way sync with one calendar collection last agreed, kept beside the data in a file
// of that collection's own (CollectionFileName) with a journal of the requests confirmed since.
// Days are keyed "YYYYMMDD"; texts are the month file's CP932 bytes.

inline constexpr char kSyncStateFileName[] = "caldav-sync";

// The text of a day on each side when the two last agreed. They differ only where this side
// emptied or changed a day whose text came from another client's events, which are never
// changed on the server.
struct SyncedDay {
    QByteArray here;
    QByteArray there;
};

// A resource of the collection as last seen: its tag, and the text it gives its first day.
struct SyncedResource {
    QByteArray etag;
    QByteArray day;   // "YYYYMMDD"; empty when it gives no day a text
    QByteArray text;  // CP932, cleaned as a paste is
    bool ours = false;
    int startMinutes = -1;  // of a timed event of another client, for the order on its day
};

struct SyncState {
    QByteArray collection;
    QByteArray token;  // the server's sync-token of the listing the resources are as of
    std::map<QByteArray, SyncedDay> days;
    std::map<QByteArray, SyncedResource> resources;  // by resource name
};

// Lines the reader does not take are left out; the next sync then looks at those days again.
SyncState ParseSyncState(const QByteArray& bytes);
QByteArray FormatSyncState(const SyncState& state);

// One journal line each, replayed in order onto the state by ReplaySyncJournal.
QByteArray DayJournalLine(const QByteArray& day, const SyncedDay& agreed);
QByteArray ResourceJournalLine(const QByteArray& name, const SyncedResource& resource);
QByteArray GoneJournalLine(const QByteArray& name);
QByteArray TokenJournalLine(const QByteArray& token);
void ReplaySyncJournal(SyncState& state, const QByteArray& journal);
