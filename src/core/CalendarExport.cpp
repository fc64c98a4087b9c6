// SPDX-License-Identifier: MIT
#include "core/CalendarExport.h"

#include <algorithm>

#include "core/CalendarId.h"
#include "core/IcsFormat.h"
#include "core/IcsScheduleText.h"
#include "core/MonthGrid.h"
#include "core/ScheduleSearchFile.h"
#include "core/ScheduleTextDecoding.h"

namespace {

// Calls `add` for each non-empty text of a day of the month with the day and the text, and
// counts the texts outside the month.
template <class Add>
void ForEachDayText(const MonthReading& month, ScheduleSearchFile& file, FolderEvents& out,
                    Add add) {
    const MonthLayout layout = LayOutMonth(month.year, month.month);
    for (int cell = 0; cell < kGridCells; ++cell) {
        const QByteArrayView text = file.Text(cell);
        if (text.isEmpty()) {
            continue;
        }
        const int day = DayOfCell(layout, cell);
        if (day == 0) {
            ++out.textsOutsideMonth;
            continue;
        }
        add(day, text);
    }
}

void AddMonthEvents(const MonthReading& month, ScheduleSearchFile& file, FolderEvents& out) {
    ForEachDayText(month, file, out, [&](int day, QByteArrayView text) {
        bool replaced = false;
        QString summary =
            DecodeScheduleText(QByteArray::fromRawData(text.data(), text.size()), &replaced);
        if (replaced) {
            ++out.textsReplaced;
        }
        out.events.push_back({month.year, month.month, day, std::move(summary), file.Modified()});
    });
}

// Calls `add` for each month file, in month order, so that the events come out in date order
// without sorting them. A name that reads two ways is taken as the month nearer today and its
// other reading goes to out.ambiguous; the files left out go to out.skipped. Stops when `add`
// returns false.
bool ForEachMonthFile(const QByteArray& folder, FolderEvents& out,
                      const std::function<bool(const MonthReading&, ScheduleSearchFile&)>& add) {
    ScheduleSearchFile file;
    return ForEachMonthFileInMonthOrder(folder, [&](const MonthFileEntry& entry,
                                                    const MonthReading& taken) {
        for (const MonthReading& reading : entry.readings) {
            if (reading.year != taken.year || reading.month != taken.month) {
                out.ambiguous.push_back({entry.name, taken, reading});
            }
        }
        const MonthTextsStatus status = file.Read(PathInFolder(folder, entry.name));
        if (status != MonthTextsStatus::Read) {
            const SkipReason reason = status == MonthTextsStatus::TooLarge ? SkipReason::TooLarge
                                                                           : SkipReason::Unreadable;
            out.skipped.push_back({entry.name, reason, entry.readings});
            return true;
        }
        return add(taken, file);
    });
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
    // 300 bytes an event is only an estimate that saves regrowing: 10 events reserve 3000 bytes,
    // and a longer body still fits.
    body.reserve(static_cast<qsizetype>(events.events.size()) * 300);
    // Formatted once, so that all events of one export carry the same stamp.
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
    // The piece is written into room kept as its size, `used` bytes of it so far; a month file
    // whose events do not fit makes more.
    QByteArray piece(kPiece + kPiece / 4, Qt::Uninitialized);
    qsizetype used = 0;
    const auto put = [&](QByteArrayView bytes) {
        std::copy(bytes.begin(), bytes.end(), piece.data() + used);
        used += bytes.size();
    };
    put(IcsCalendarStart());
    // The lines made for an event are changed in place from event to event: the date at the end
    // of the UID (DayUid), the text after "SUMMARY:", the change time once a month file.
    QByteArray uidLine = "UID:" + DayUid(calendarId, 0, 1, 1);
    char* const uidDate = uidLine.data() + uidLine.size() - 8;
    QByteArray summaryLine = "SUMMARY:";
    constexpr qsizetype kSummaryStart = 8;
    QByteArray modifiedLines;
    const bool wentThrough = ForEachMonthFile(
        folder, result.leftOut, [&](const MonthReading& month, ScheduleSearchFile& file) {
            modifiedLines = IcsModifiedLines(file.Modified());
            ForEachDayText(month, file, result.leftOut, [&](int day, QByteArrayView text) {
                const qsizetype summaryRoom = kSummaryStart + IcsScheduleTextRoom(text.size());
                if (summaryLine.size() < summaryRoom) {
                    summaryLine.resize(summaryRoom);
                }
                bool replaced = false;
                char* const summaryEnd =
                    WriteScheduleTextAsIcsText(summaryLine.data() + kSummaryStart, text, &replaced);
                if (replaced) {
                    ++result.leftOut.textsReplaced;
                }
                const QByteArrayView summary(summaryLine.constData(), summaryEnd);
                WriteIcsDate(uidDate, month.year, month.month, day);
                const qsizetype room = IcsDayEventRoom(uidLine, summary, modifiedLines, stampText);
                if (piece.size() - used < room) {
                    piece.resize(std::max(2 * piece.size(), used + room));
                }
                used = WriteIcsDayEvent(piece.data() + used, month.year, month.month, day, uidLine,
                                        summary, modifiedLines, stampText) -
                       piece.constData();
                ++result.events;
            });
            if (used < kPiece) {
                return true;
            }
            const bool written = write(QByteArrayView(piece.constData(), used));
            used = 0;
            return written;
        });
    put(IcsCalendarEnd());
    result.written = wentThrough && write(QByteArrayView(piece.constData(), used));
    return result;
}
