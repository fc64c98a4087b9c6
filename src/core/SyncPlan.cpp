// SPDX-License-Identifier: MIT
#include "core/SyncPlan.h"

#include <algorithm>
#include <vector>

namespace {

// "／" (U+FF0F) in CP932.
constexpr char kJoin[] = "\x81\x5e";

// Other clients' texts of each day, in the order of their start, joined.
std::map<QByteArray, QByteArray> ForeignDayTexts(
    const std::map<QByteArray, SyncedResource>& resources, const QByteArray* onlyDay) {
    // By day, the start minute and text of each event, gathered in the order of the resource
    // names.
    std::map<QByteArray, std::vector<std::pair<int, QByteArray>>> parts;
    for (const auto& [name, resource] : resources) {
        if (!resource.ours && !resource.text.isEmpty() && !resource.day.isEmpty() &&
            (onlyDay == nullptr || resource.day == *onlyDay)) {
            parts[resource.day].emplace_back(resource.startMinutes, resource.text);
        }
    }
    std::map<QByteArray, QByteArray> texts;
    for (auto& [day, ofDay] : parts) {
        // Stable, so events with the same start stay in name order and the joined text comes out
        // the same each time; a changed order would look like a change on the server.
        std::stable_sort(ofDay.begin(), ofDay.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QByteArray& text = texts[day];
        for (const auto& [start, part] : ofDay) {
            // Parts are never empty, so the text is empty only before the first one, which gets no
            // separator.
            text += (text.isEmpty() ? QByteArray() : QByteArray(kJoin)) + part;
        }
    }
    return texts;
}

QByteArray Found(const std::map<QByteArray, QByteArray>& texts, const QByteArray& day) {
    const auto found = texts.find(day);
    return found != texts.end() ? found->second : QByteArray();
}

}  // namespace

QByteArray ServerDayText(const std::map<QByteArray, SyncedResource>& resources,
                         const QByteArray& day, const QByteArray& ourName) {
    const auto ours = resources.find(ourName);
    // Our resource decides even when its text is empty; PlanSync follows the same rule.
    if (ours != resources.end()) {
        return ours->second.text;
    }
    return Found(ForeignDayTexts(resources, &day), day);
}

SyncPlan PlanSync(const SyncState& state, const std::map<QByteArray, QByteArray>& here,
                  const std::map<QByteArray, SyncedResource>& resources,
                  const QByteArray& ourPrefix,
                  const std::function<bool(const QByteArray& month)>& held) {
    // Every day any side names, in order, each with our resource of it: the name of a day's
    // resource is the prefix, the day and ".ics". Walked together with the agreed days and this
    // side's texts, which are kept in the same order, so no day is looked up by name.
    std::vector<const QByteArray*> serverDays;
    // The views and pointers here and in serverDays point into resources, which is not changed
    // during the call.
    std::vector<std::pair<QByteArrayView, const SyncedResource*>> ourDays;
    for (const auto& [name, resource] : resources) {
        if (!resource.day.isEmpty()) {
            serverDays.push_back(&resource.day);
        }
        // The size check keeps the cuts below in range when the prefix and ".ics" would overlap in
        // a short name.
        if (name.size() >= ourPrefix.size() + 4 && name.startsWith(ourPrefix) &&
            name.endsWith(".ics")) {
            ourDays.emplace_back(QByteArrayView(name).sliced(ourPrefix.size()).chopped(4),
                                 &resource);
        }
    }
    const auto byDay = [](const QByteArray* a, const QByteArray* b) { return *a < *b; };
    // Both are in order already when every resource is ours: our names sort as their days do.
    if (!std::is_sorted(serverDays.begin(), serverDays.end(), byDay)) {
        std::sort(serverDays.begin(), serverDays.end(), byDay);
    }
    // Several events can name one day. After this each day stands once, so the walk below needs to
    // move serverAt only one step per day.
    serverDays.erase(std::unique(serverDays.begin(), serverDays.end(),
                                 [](const QByteArray* a, const QByteArray* b) { return *a == *b; }),
                     serverDays.end());
    const auto byOurDay = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(ourDays.begin(), ourDays.end(), byOurDay)) {
        std::sort(ourDays.begin(), ourDays.end(), byOurDay);
    }
    const std::map<QByteArray, QByteArray> foreign = ForeignDayTexts(resources, nullptr);
    SyncPlan plan;
    auto agreedAt = state.days.begin();
    auto hereAt = here.begin();
    auto serverAt = serverDays.begin();
    auto oursAt = ourDays.begin();
    for (;;) {
        // The least day not yet seen of the three.
        const QByteArray* next = nullptr;
        // After each round the iterators standing on the chosen day move past it, so every day
        // comes up once, in ascending order.
        const auto consider = [&](const QByteArray& day) {
            if (next == nullptr || day < *next) {
                next = &day;
            }
        };
        if (agreedAt != state.days.end()) {
            consider(agreedAt->first);
        }
        if (hereAt != here.end()) {
            consider(hereAt->first);
        }
        if (serverAt != serverDays.end()) {
            consider(**serverAt);
        }
        if (next == nullptr) {
            break;
        }
        // Refers to a map key or a resource's day, not to the iterator, so it stays valid when the
        // iterators move on.
        const QByteArray& day = *next;
        const QByteArrayView dayView(day);
        // A day the state does not know counts as agreed empty on both sides, so any text found
        // there is a change.
        SyncedDay agreed;
        if (agreedAt != state.days.end() && agreedAt->first == day) {
            agreed = agreedAt++->second;
        }
        QByteArray mine;
        if (hereAt != here.end() && hereAt->first == day) {
            mine = hereAt++->second;
        }
        if (serverAt != serverDays.end() && **serverAt == day) {
            ++serverAt;
        }
        // Passes over names that fit the prefix but no day in the walk: "20240506-1" sorts after
        // "20240506" and is dropped when "20240507" comes.
        while (oursAt != ourDays.end() && oursAt->first < dayView) {
            ++oursAt;
        }
        const SyncedResource* ours =
            oursAt != ourDays.end() && oursAt->first == dayView ? oursAt->second : nullptr;
        const QByteArray theirs = ours != nullptr ? ours->text : Found(foreign, day);
        // Each side is compared with its own agreed text, not with the other side, because an
        // agreement may hold two different texts. With agreed here "" and there "B", a day still
        // empty here and "B" there needs nothing done.
        const bool changedHere = mine != agreed.here;
        const bool changedThere = theirs != agreed.there;
        if (!changedHere && !changedThere) {
            continue;
        }
        if (changedHere && changedThere) {
            // The same change on both sides, emptying included, only has to be recorded.
            if (mine == theirs) {
                plan.agreements.push_back({day, {mine, theirs}});
            } else {
                plan.conflicts.push_back({day, mine, theirs});
            }
            continue;
        }
        if (changedThere) {
            // Without a held function no month is held. An empty text is passed on too: the day
            // was emptied on the server.
            if (held && held(day.left(6))) {
                plan.waiting.push_back({day, theirs});
            } else {
                plan.downloads.push_back({day, theirs});
            }
            continue;
        }
        // From here on only this side has changed.
        const QByteArray ourName = ourPrefix + day + ".ics";
        if (!mine.isEmpty()) {
            // With no resource of ours the etag is empty and a new one is made, even if another
            // client's event gave the day its text; that event is left alone and ours then takes
            // precedence.
            plan.puts.push_back({day, mine, ourName, ours != nullptr ? ours->etag : QByteArray()});
        } else if (ours != nullptr) {
            // Once ours is gone the other clients' events show through again, so their joined text
            // is what the server will then give for the day.
            plan.deletes.push_back({day, ourName, ours->etag, Found(foreign, day)});
        } else {
            // Emptied here, its text another client's: the server keeps it, this side not.
            plan.agreements.push_back({day, {mine, agreed.there}});
        }
    }
    return plan;
}
