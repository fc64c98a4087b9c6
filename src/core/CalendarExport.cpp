// SPDX-License-Identifier: MIT
#include "core/CalendarExport.h"

#include <algorithm>
#include <tuple>

#include "core/CalendarId.h"
#include "core/IcsFormat.h"
#include "core/MonthGrid.h"
#include "core/ScheduleSearchFile.h"
#include "core/ScheduleTextDecoding.h"

namespace {

void AddMonthEvents(const MonthReading& month, ScheduleSearchFile& file, FolderEvents& out) {
    const MonthLayout layout = LayOutMonth(month.year, month.month);
    for (int cell = 0; cell < kGridCells; ++cell) {
        const QByteArrayView view = file.Text(cell);
        const QByteArray text = QByteArray::fromRawData(view.data(), view.size());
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
        out.events.push_back({month.year, month.month, day, std::move(summary), file.Modified()});
    }
}

// Calls `add` for each month file that reads one way, in month order, so that the events come
// out in date order without sorting them; the files left out go to out.skipped. Stops when
// `add` returns false.
bool ForEachMonthFile(const QByteArray& folder, FolderEvents& out,
                      const std::function<bool(const MonthReading&, ScheduleSearchFile&)>& add) {
    std::vector<MonthFileEntry> entries = ListMonthFiles(folder);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MonthFileEntry& a, const MonthFileEntry& b) {
                         const MonthReading& x = a.readings.front();
                         const MonthReading& y = b.readings.front();
                         return std::tie(x.year, x.month) < std::tie(y.year, y.month);
                     });
    ScheduleSearchFile file;
    for (const MonthFileEntry& entry : entries) {
        if (entry.readings.size() != 1) {
            out.skipped.push_back({entry.name, SkipReason::TwoReadings, entry.readings});
            continue;
        }
        const MonthTextsStatus status = file.Read(PathInFolder(folder, entry.name));
        if (status != MonthTextsStatus::Read) {
            const SkipReason reason = status == MonthTextsStatus::TooLarge ? SkipReason::TooLarge
                                                                           : SkipReason::Unreadable;
            out.skipped.push_back({entry.name, reason, entry.readings});
            continue;
        }
        if (!add(entry.readings.front(), file)) {
            return false;
        }
    }
    return true;
}

}  // namespace

FolderEvents CollectFolderEvents(const QByteArray& folder) {
    FolderEvents out;
    ForEachMonthFile(folder, out, [&](const MonthReading& month, ScheduleSearchFile& file) {
        AddMonthEvents(month, file, out);
        return true;
    });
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

WrittenFolderCalendar WriteFolderCalendar(const QByteArray& folder, const QByteArray& calendarId,
                                          const QDateTime& stamp,
                                          const std::function<bool(QByteArrayView)>& write) {
    constexpr qsizetype kPiece = 1024 * 1024;
    WrittenFolderCalendar result;
    const QByteArray stampText = IcsUtcDateTime(stamp);
    QByteArray piece;
    piece.reserve(kPiece + kPiece / 4);
    QByteArray uid;
    piece += IcsCalendarStart();
    const bool wentThrough = ForEachMonthFile(
        folder, result.leftOut, [&](const MonthReading& month, ScheduleSearchFile& file) {
            AddMonthEvents(month, file, result.leftOut);
            for (const DayEvent& event : result.leftOut.events) {
                SetDayUid(uid, calendarId, event.year, event.month, event.day);
                AppendIcsEvent(piece, event, uid, stampText);
            }
            result.events += static_cast<int>(result.leftOut.events.size());
            result.leftOut.events.clear();
            if (piece.size() < kPiece) {
                return true;
            }
            const bool written = write(piece);
            piece.resize(0);
            return written;
        });
    piece += IcsCalendarEnd();
    result.written = wentThrough && write(piece);
    return result;
}
