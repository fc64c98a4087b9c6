// SPDX-License-Identifier: MIT
#include "core/SyncPlan.h"

#include <algorithm>
#include <set>

namespace {

// "／" (U+FF0F) in CP932.
constexpr char kJoin[] = "\x81\x5e";

// Other clients' texts of each day, in the order of their start, joined.
std::map<QByteArray, QByteArray> ForeignDayTexts(
    const std::map<QByteArray, SyncedResource>& resources, const QByteArray* onlyDay) {
    std::map<QByteArray, std::vector<std::pair<int, QByteArray>>> parts;
    for (const auto& [name, resource] : resources) {
        if (!resource.ours && !resource.text.isEmpty() && !resource.day.isEmpty() &&
            (onlyDay == nullptr || resource.day == *onlyDay)) {
            parts[resource.day].emplace_back(resource.startMinutes, resource.text);
        }
    }
    std::map<QByteArray, QByteArray> texts;
    for (auto& [day, ofDay] : parts) {
        std::stable_sort(ofDay.begin(), ofDay.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QByteArray& text = texts[day];
        for (const auto& [start, part] : ofDay) {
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
    if (ours != resources.end()) {
        return ours->second.text;
    }
    return Found(ForeignDayTexts(resources, &day), day);
}

SyncPlan PlanSync(const SyncState& state, const std::map<QByteArray, QByteArray>& here,
                  const std::map<QByteArray, SyncedResource>& resources,
                  const QByteArray& ourPrefix,
                  const std::function<bool(const QByteArray& month)>& held) {
    std::set<QByteArray> days;
    for (const auto& [day, agreed] : state.days) {
        days.insert(day);
    }
    for (const auto& [day, text] : here) {
        days.insert(day);
    }
    for (const auto& [name, resource] : resources) {
        if (!resource.day.isEmpty()) {
            days.insert(resource.day);
        }
    }
    const std::map<QByteArray, QByteArray> foreign = ForeignDayTexts(resources, nullptr);
    SyncPlan plan;
    for (const QByteArray& day : days) {
        const auto agreedAt = state.days.find(day);
        const SyncedDay agreed = agreedAt != state.days.end() ? agreedAt->second : SyncedDay{};
        const auto hereAt = here.find(day);
        const QByteArray mine = hereAt != here.end() ? hereAt->second : QByteArray();
        const QByteArray ourName = ourPrefix + day + ".ics";
        const auto ours = resources.find(ourName);
        const QByteArray theirs = ours != resources.end() ? ours->second.text : Found(foreign, day);
        const bool changedHere = mine != agreed.here;
        const bool changedThere = theirs != agreed.there;
        if (!changedHere && !changedThere) {
            continue;
        }
        if (changedHere && changedThere) {
            if (mine == theirs) {
                plan.agreements.push_back({day, {mine, theirs}});
            } else {
                plan.conflicts.push_back({day, mine, theirs});
            }
            continue;
        }
        if (changedThere) {
            if (held && held(day.left(6))) {
                plan.waiting.push_back({day, theirs});
            } else {
                plan.downloads.push_back({day, theirs});
            }
            continue;
        }
        if (!mine.isEmpty()) {
            plan.puts.push_back(
                {day, mine, ourName, ours != resources.end() ? ours->second.etag : QByteArray()});
        } else if (ours != resources.end()) {
            plan.deletes.push_back({day, ourName, ours->second.etag, Found(foreign, day)});
        } else {
            // Emptied here, its text another client's: the server keeps it, this side not.
            plan.agreements.push_back({day, {mine, agreed.there}});
        }
    }
    return plan;
}
