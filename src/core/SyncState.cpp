// SPDX-License-Identifier: MIT
#include "core/SyncState.h"

#include <QList>

#include <algorithm>

namespace {

constexpr QByteArrayView kHeader = "okurimo-sync 1";

// Names, tags and tokens are kept as they came, so long as no line break or tab is in them.
bool IsField(QByteArrayView field) {
    return std::none_of(field.begin(), field.end(),
                        [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
}

bool IsDay(QByteArrayView day) {
    return day.size() == 8 &&
           std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Apply(SyncState& state, const QList<QByteArray>& fields) {
    if (fields.isEmpty()) {
        return;
    }
    const QByteArray& kind = fields[0];
    if (kind == "d" && fields.size() == 4 && IsDay(fields[1])) {
        SyncedDay day{QByteArray::fromHex(fields[2]), QByteArray::fromHex(fields[3])};
        if (day.here.isEmpty() && day.there.isEmpty()) {
            state.days.erase(fields[1]);
        } else {
            state.days[fields[1]] = day;
        }
    } else if (kind == "r" && fields.size() == 7 && !fields[1].isEmpty() &&
               (fields[3].isEmpty() || IsDay(fields[3]))) {
        bool number = false;
        const int start = fields[6].toInt(&number);
        state.resources[fields[1]] = {fields[2], fields[3], QByteArray::fromHex(fields[4]),
                                      fields[5] == "1", number ? start : -1};
    } else if (kind == "-" && fields.size() == 2) {
        state.resources.erase(fields[1]);
    } else if (kind == "t" && fields.size() == 2) {
        state.token = fields[1];
    }
}

QList<QByteArray> Fields(QByteArray line) {
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return line.split('\t');
}

}  // namespace

SyncState ParseSyncState(const QByteArray& bytes) {
    SyncState state;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines[0].trimmed() != kHeader) {
        return state;
    }
    state.collection = lines[1].trimmed();
    for (qsizetype i = 2; i < lines.size(); ++i) {
        Apply(state, Fields(lines[i]));
    }
    return state;
}

QByteArray FormatSyncState(const SyncState& state) {
    QByteArray bytes = kHeader.toByteArray() + "\r\n" + state.collection + "\r\n";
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
    return "d\t" + day + '\t' + agreed.here.toHex() + '\t' + agreed.there.toHex() + "\r\n";
}

QByteArray ResourceJournalLine(const QByteArray& name, const SyncedResource& resource) {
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
    return IsField(token) ? "t\t" + token + "\r\n" : QByteArray();
}

void ReplaySyncJournal(SyncState& state, const QByteArray& journal) {
    for (const QByteArray& line : journal.split('\n')) {
        Apply(state, Fields(line));
    }
}
