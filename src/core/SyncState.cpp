// SPDX-License-Identifier: MIT
#include "core/SyncState.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

// Reads and writes the sync state as text: a header line, the collection, then tab-separated lines
// whose first field gives their kind. The state file and the journal share these lines, so Apply
// serves both ParseSyncState and ReplaySyncJournal, and FormatSyncState is built from the same
// line writers. Each line sets or removes a value outright, so a later line wins and replaying
// lines again, in order, ends in the same state. Texts are written in hex, so their bytes cannot
// break a line or field.
constexpr QByteArrayView kHeader = "okurimo-sync 1";

// Names, tags and tokens are kept as they came, so long as no line break or tab is in them.
bool IsField(QByteArrayView field) {
    return std::none_of(field.begin(), field.end(),
                        [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
}

// Checks the form only, eight ASCII digits; "20249999" passes.
bool IsDay(QByteArrayView day) {
    return day.size() == 8 &&
           std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The most fields a line of any kind has; a line with more is not taken.
constexpr qsizetype kMostFields = 7;

// A line's fields, views into the line, without its line end.
struct Fields {
    std::array<QByteArrayView, kMostFields> at;
    qsizetype count = 0;
};

Fields SplitFields(QByteArrayView line) {
    // Lines end in CR LF and ForEachLine cuts at the LF, so the CR is still here and would
    // otherwise stick to the last field.
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    Fields fields;
    for (;;) {
        const qsizetype tab = line.indexOf('\t');
        // An eighth field is not stored, as the array has seven places; the count of 8 alone makes
        // Apply refuse the line. An empty field counts too: "t", a tab and nothing more gives 2
        // fields.
        if (fields.count == kMostFields) {
            ++fields.count;  // one too many: no kind takes it
            return fields;
        }
        fields.at[static_cast<size_t>(fields.count++)] = tab < 0 ? line : line.first(tab);
        if (tab < 0) {
            return fields;
        }
        line = line.sliced(tab + 1);
    }
}

QByteArray Raw(QByteArrayView field) {
    // Shares the bytes instead of copying them, so the result is good only while the line's buffer
    // lives. It serves for lookups and hex decoding; what the maps keep is copied with
    // toByteArray.
    return QByteArray::fromRawData(field.data(), field.size());
}

// The state file is written in key order, so a key of it mostly goes at the end.
template <typename Map, typename Value>
void Put(Map& map, QByteArrayView key, Value&& value) {
    const QByteArray raw = Raw(key);
    // A key beyond the last one is added with the end as hint, without a search. Any other key is
    // looked up, and an existing entry is replaced.
    if (map.empty() || std::prev(map.end())->first < raw) {
        map.emplace_hint(map.end(), key.toByteArray(), std::forward<Value>(value));
        return;
    }
    const auto at = map.lower_bound(raw);
    if (at != map.end() && at->first == raw) {
        at->second = std::forward<Value>(value);
    } else {
        map.emplace_hint(at, key.toByteArray(), std::forward<Value>(value));
    }
}

void Apply(SyncState& state, QByteArrayView line) {
    // The kind and the exact number of fields must both fit; any other line, an empty one
    // included, changes nothing.
    const Fields fields = SplitFields(line);
    const auto field = [&](qsizetype i) { return fields.at[static_cast<size_t>(i)]; };
    const QByteArrayView kind = field(0);
    if (kind == "d" && fields.count == 4 && IsDay(field(1))) {
        SyncedDay day{QByteArray::fromHex(Raw(field(2))), QByteArray::fromHex(Raw(field(3)))};
        // Empty on both sides is the same as no entry, so such a line is how a day leaves the
        // state.
        if (day.here.isEmpty() && day.there.isEmpty()) {
            const auto at = state.days.find(Raw(field(1)));
            if (at != state.days.end()) {
                state.days.erase(at);
            }
        } else {
            Put(state.days, field(1), std::move(day));
        }
    } else if (kind == "r" && fields.count == 7 && !field(1).isEmpty() &&
               (field(3).isEmpty() || IsDay(field(3)))) {
        bool number = false;
        // A start that is not a number becomes -1, the value for no start time, and the rest of
        // the line is still taken.
        const int start = field(6).toInt(&number);
        Put(state.resources, field(1),
            SyncedResource{field(2).toByteArray(), field(3).toByteArray(),
                           QByteArray::fromHex(Raw(field(4))), field(5) == "1",
                           number ? start : -1});
    } else if (kind == "-" && fields.count == 2) {
        const auto at = state.resources.find(Raw(field(1)));
        if (at != state.resources.end()) {
            state.resources.erase(at);
        }
    } else if (kind == "t" && fields.count == 2) {
        // The field may be empty, which forgets the stored token.
        state.token = field(1).toByteArray();
    }
}

// Calls `apply` with each line of the bytes, without its line feed.
template <typename Apply>
void ForEachLine(QByteArrayView bytes, Apply apply) {
    for (;;) {
        const qsizetype end = bytes.indexOf('\n');
        // What follows the last line feed is handed over as well; after bytes that end in one,
        // that is an empty line.
        apply(end < 0 ? bytes : bytes.first(end));
        if (end < 0) {
            return;
        }
        bytes = bytes.sliced(end + 1);
    }
}

}  // namespace

SyncState ParseSyncState(const QByteArray& bytes) {
    SyncState state;
    QByteArrayView rest(bytes);
    const qsizetype headerEnd = rest.indexOf('\n');
    // Without the expected header nothing is read and the state stays empty, its collection name
    // too. Trimming takes off the CR before the comparison.
    if (headerEnd < 0 || rest.first(headerEnd).trimmed() != kHeader) {
        return state;
    }
    rest = rest.sliced(headerEnd + 1);
    const qsizetype collectionEnd = rest.indexOf('\n');
    state.collection =
        (collectionEnd < 0 ? rest : rest.first(collectionEnd)).trimmed().toByteArray();
    if (collectionEnd >= 0) {
        ForEachLine(rest.sliced(collectionEnd + 1),
                    [&](QByteArrayView line) { Apply(state, line); });
    }
    return state;
}

QByteArray FormatSyncState(const SyncState& state) {
    QByteArray bytes = kHeader.toByteArray() + "\r\n" + state.collection + "\r\n";
    // An empty token needs no line, since a freshly parsed state starts with none. Days and
    // resources come out of their maps in key order, which is what makes Put quick on reading.
    if (!state.token.isEmpty()) {
        bytes += TokenJournalLine(state.token);
    }
    for (const auto& [day, agreed] : state.days) {
        bytes += DayJournalLine(day, agreed);
    }
    for (const auto& [name, resource] : state.resources) {
        bytes += ResourceJournalLine(name, resource);
    }
    return bytes;
}

QByteArray DayJournalLine(const QByteArray& day, const SyncedDay& agreed) {
    // An empty text still leaves its field in place: "AB" here and nothing there gives "4142" and
    // an empty fourth field, so the count stays 4.
    return "d\t" + day + '\t' + agreed.here.toHex() + '\t' + agreed.there.toHex() + "\r\n";
}

QByteArray ResourceJournalLine(const QByteArray& name, const SyncedResource& resource) {
    // A tab or line break in the name or tag would shift the fields on reading, so no line is
    // written, and the empty result replays as nothing.
    if (!IsField(name) || !IsField(resource.etag)) {
        return {};
    }
    return "r\t" + name + '\t' + resource.etag + '\t' + resource.day + '\t' +
           resource.text.toHex() + '\t' + (resource.ours ? "1" : "0") + '\t' +
           QByteArray::number(resource.startMinutes) + "\r\n";
}

QByteArray GoneJournalLine(const QByteArray& name) {
    return IsField(name) ? "-\t" + name + "\r\n" : QByteArray();
}

QByteArray TokenJournalLine(const QByteArray& token) {
    // An empty token passes and gives a line that clears the token on replay, unlike the empty
    // result for a token with a tab or line break.
    return IsField(token) ? "t\t" + token + "\r\n" : QByteArray();
}

void ReplaySyncJournal(SyncState& state, const QByteArray& journal) {
    ForEachLine(journal, [&](QByteArrayView line) { Apply(state, line); });
}
