// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <functional>
#include <map>
#include <vector>

#include "core/SyncState.h"

// What a two-way sync does with each day, from what the two sides last agreed, this side's
// month files and the collection as it is now. A day changed on one side only goes to the
// other; a day changed on both to different texts is a conflict, and neither side is touched.
// Another client's events give a day its text only where this side has none (they are never
// changed or deleted on the server); a day whose month the window holds with unsaved texts
// waits for the next sync.

struct DayPut {
    QByteArray day;
    QByteArray text;  // CP932, as the month file has it
    QByteArray name;
    QByteArray etag;  // on the server as of the state; empty: a new resource
};

struct DayDelete {
    QByteArray day;
    QByteArray name;
    QByteArray etag;
    QByteArray thereAfter;  // the day's text on the server once ours is gone
};

struct DayText {
    QByteArray day;
    QByteArray text;
};

struct DayConflict {
    QByteArray day;
    QByteArray here;
    QByteArray there;
};

struct SyncPlan {
    std::vector<DayPut> puts;
    std::vector<DayDelete> deletes;
    std::vector<DayText> downloads;  // into the month files
    std::vector<DayConflict> conflicts;
    std::vector<DayText> waiting;  // changed on the server, in a month held with unsaved texts
    // Days both sides already agree on in a way the state does not yet say.
    std::vector<std::pair<QByteArray, SyncedDay>> agreements;
};

// The day's text on the server: our resource's, or else the other clients' events of the day
// joined with "／" in the order of their start.
QByteArray ServerDayText(const std::map<QByteArray, SyncedResource>& resources,
                         const QByteArray& day, const QByteArray& ourName);

// `here` holds this side's non-empty day texts; `resources` the collection now; `ourPrefix`
// the start of our resource names ("okurimo-<id>-"); `held` tells a month ("YYYYMM") that the
// window holds with unsaved texts.
SyncPlan PlanSync(const SyncState& state, const std::map<QByteArray, QByteArray>& here,
                  const std::map<QByteArray, SyncedResource>& resources,
                  const QByteArray& ourPrefix,
                  const std::function<bool(const QByteArray& month)>& held = {});
