// SPDX-License-Identifier: MIT
#include "core/SyncDayTexts.h"

#include <QFile>

#include "core/FileSaver.h"
#include "core/IcsFormat.h"
#include "core/IcsReader.h"
#include "core/MonthFileFormat.h"
#include "core/MonthFolder.h"
#include "core/MonthGrid.h"
#include "core/Text.h"

namespace {

// Turns month files into day texts and back, and reads a collection's resources into the same
// form. ReadDayTexts flattens the files into one map by day, WriteDayTexts groups changed days by
// month and rewrites those files, and ReadSyncedResource gives a day and a CP932 text for each
// resource. They share the day key: its parts are cut out by position (year 4, month 2, day 2), so
// years outside 0 to this limit are turned away.
constexpr int kLastYear = 9999;

SyncedResource ForeignResource(const QByteArray& body, int* leftOut) {
    SyncedResource resource;
    const std::vector<IcsEvent> events = ReadIcsEvents(body);
    if (events.empty() || events.front().firstDay.year() < 0 ||
        events.front().firstDay.year() > kLastYear) {
        // The day stays empty, and PlanSync passes over a resource without a day.
        return resource;
    }
    const IcsEvent& event = events.front();
    QString text = event.summary;
    if (event.start.isValid()) {
        text = event.start.toString(QStringLiteral("H:mm")) + QLatin1Char(' ') + text;
        // Used only for ordering a day's events: 9:05 gives 545.
        resource.startMinutes = event.start.hour() * 60 + event.start.minute();
    }
    if (event.lastDay > event.firstDay) {
        text += QStringLiteral("〜%1/%2").arg(event.lastDay.month()).arg(event.lastDay.day());
    }
    resource.day = DayKey(event.firstDay.year(), event.firstDay.month(), event.firstDay.day());
    resource.text = CleanedDayText(text, leftOut);
    return resource;
}

}  // namespace

QByteArray DayKey(int year, int month, int day) {
    return IcsDate(year, month, day);
}

std::map<QByteArray, QByteArray> ReadDayTexts(const QByteArray& folder) {
    // In month order, each day goes at the end of the map.
    std::map<QByteArray, QByteArray> days;
    ForEachMonthFileInMonthOrder(
        folder, [&](const MonthFileEntry& entry, const MonthReading& month) {
            const MonthFileTexts file = ReadMonthFileTexts(folder, entry.name);
            if (file.status != MonthTextsStatus::Read) {
                return true;
            }
            const MonthLayout layout = LayOutMonth(month.year, month.month);
            for (int cell = 0; cell < kGridCells; ++cell) {
                const QByteArray& text = file.texts[static_cast<size_t>(cell)];
                const int day = DayOfCell(layout, cell);
                // Cells outside the month give day 0; an empty text is the same to the planner as
                // an absent day.
                if (!text.isEmpty() && day != 0) {
                    days.insert_or_assign(days.end(), DayKey(month.year, month.month, day), text);
                }
            }
            return true;
        });
    return days;
}

bool WriteDayTexts(const QByteArray& folder, const std::vector<DayText>& days,
                   const std::function<bool(const std::vector<const DayText*>& month)>& written,
                   std::vector<QByteArray>* monthsWritten, QByteArray* failed) {
    std::map<QByteArray, std::vector<const DayText*>> months;
    for (const DayText& day : days) {
        months[day.day.left(6)].push_back(&day);
    }
    for (const auto& [key, inMonth] : months) {
        const int year = key.left(4).toInt();
        const int month = key.mid(4, 2).toInt();
        const QByteArray name = MonthFileName(year, month);
        // A file name can read as two months. Unless this one reads back as the month meant, the
        // texts would later be read under another month's days.
        const MonthReading taken = NearestReading(ReadingsOfMonthFileName(name));
        if (taken.year != year || taken.month != month) {
            continue;
        }
        const QByteArray path = PathInFolder(folder, name);
        MonthFileTexts file = ReadMonthFileTexts(folder, name);
        // An existing file that could not be read is skipped, since saving would replace its
        // contents; a missing one goes on and is created by the save.
        if (file.status != MonthTextsStatus::Read && QFile::exists(QFile::decodeName(path))) {
            continue;
        }
        const MonthLayout layout = LayOutMonth(year, month);
        for (const DayText* day : inMonth) {
            // Only the given days are replaced; the other cells keep what was just read.
            file.texts[static_cast<size_t>(CellOfDay(layout, day->day.right(2).toInt()))] =
                day->text;
        }
        if (!SaveFileWhole(path, FormatMonthFile(file.texts))) {
            *failed = name;
            return false;
        }
        // Recorded before the callback, as the file is on disk even if the callback then stops the
        // run. *failed stays untouched in that case.
        monthsWritten->push_back(key);
        if (!written(inMonth)) {
            return false;
        }
    }
    return true;
}

QByteArray CleanedDayText(const QString& text, int* leftOut) {
    // Counted in code points, so a character of two UTF-16 units adds one. The count is added to,
    // not reset.
    const StorableText storable = ToStorable(text);
    *leftOut += static_cast<int>(storable.leftOut.toUcs4().size());
    return ToCp932(storable.text);
}

SyncedResource ReadSyncedResource(const QByteArray& name, const QByteArray& body,
                                  const QByteArray& prefix, int* leftOut) {
    const QByteArray date = name.mid(prefix.size(), 8);
    // Rebuilding the name rejects both longer and shorter ones: with prefix "p-",
    // "p-20240506-1.ics" differs from the rebuilt "p-20240506.ics" and is read as another
    // client's.
    if (!name.startsWith(prefix) || name != prefix + date + ".ics") {
        return ForeignResource(body, leftOut);
    }
    SyncedResource resource;
    const std::vector<IcsEvent> events = ReadIcsEvents(body);
    resource.ours = true;
    resource.day = date;
    // Without an event the resource is still ours and keeps its day, with an empty text.
    resource.text = events.empty() ? QByteArray() : CleanedDayText(events.front().summary, leftOut);
    return resource;
}
