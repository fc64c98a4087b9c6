// SPDX-License-Identifier: MIT
#include "core/CalendarExport.h"

#include <algorithm>
#include <tuple>

#include "core/CalendarId.h"
#include "core/IcsFormat.h"
#include "core/MonthGrid.h"
#include "core/ScheduleTextDecoding.h"

namespace {

void AddMonthEvents(const MonthReading& month, const MonthFileTexts& file, FolderEvents& out) {
    const MonthLayout layout = LayOutMonth(month.year, month.month);
    for (int cell = 0; cell < kGridCells; ++cell) {
        const QByteArray& text = file.texts[static_cast<size_t>(cell)];
        if (text.isEmpty()) {
            continue;
        }
        const int day = DayOfCell(layout, cell);
        if (day == 0) {
            ++out.textsOutsideMonth;
            continue;
        }
        bool replaced = false;
        QString summary = DecodeScheduleText(text, &replaced);
        if (replaced) {
            ++out.textsReplaced;
        }
        out.events.push_back({month.year, month.month, day, std::move(summary), file.modified});
    }
}

}  // namespace

FolderEvents CollectFolderEvents(const QByteArray& folder) {
    FolderEvents out;
    // In month order, so that the events come out in date order without sorting them.
    std::vector<std::pair<MonthReading, MonthFileEntry>> entries;
    for (MonthFileEntry& entry : ListMonthFiles(folder)) {
        const MonthReading taken = NearestReading(entry.readings);
        entries.emplace_back(taken, std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.year, a.first.month) < std::tie(b.first.year, b.first.month);
    });
    for (const auto& [taken, entry] : entries) {
        for (const MonthReading& reading : entry.readings) {
            if (reading.year != taken.year || reading.month != taken.month) {
                out.ambiguous.push_back({entry.name, taken, reading});
            }
        }
        const MonthFileTexts file = ReadMonthFileTexts(folder, entry.name);
        if (file.status != MonthTextsStatus::Read) {
            const SkipReason reason = file.status == MonthTextsStatus::TooLarge
                                          ? SkipReason::TooLarge
                                          : SkipReason::Unreadable;
            out.skipped.push_back({entry.name, reason, entry.readings});
            continue;
        }
        AddMonthEvents(taken, file, out);
    }
    return out;
}

QByteArray FormatFolderCalendar(const FolderEvents& events, const QByteArray& calendarId,
                                const QDateTime& stamp) {
    QByteArray body;
    body.reserve(static_cast<qsizetype>(events.events.size()) * 300);
    const QByteArray stampText = IcsUtcDateTime(stamp);
    for (const DayEvent& event : events.events) {
        AppendIcsEvent(body, event, DayUid(calendarId, event.year, event.month, event.day),
                       stampText);
    }
    return FormatIcsCalendar(body);
}
