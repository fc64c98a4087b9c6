// SPDX-License-Identifier: MIT
#include "ical/IcsExport.h"

#include <unistd.h>

#include "core/CalendarExport.h"
#include "core/CalendarId.h"
#include "core/FileSaver.h"

// Exports a folder in one pass: it gets the calendar id, collects the events, formats them and
// writes the bytes. The id comes first because the formatting needs it, and without one nothing is
// written. Both failures return with written still false and a message that says why.
IcsExportReport ExportFolderCalendar(const QByteArray& folder, const QByteArray& target) {
    IcsExportReport report;
    const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
    if (!id) {
        report.message = {
            QStringLiteral("calendar-id ファイルを作れないか、壊れているため書き出せません。"),
            QStringLiteral("the calendar-id file cannot be made or is damaged")};
        return report;
    }
    const FolderEvents events = CollectFolderEvents(folder);
    const QByteArray calendar = FormatFolderCalendar(events, *id, QDateTime::currentDateTimeUtc());
    report.written =
        target == "-" ? WriteAll(STDOUT_FILENO, calendar) : SaveFileWhole(target, calendar);
    if (!report.written) {
        const QString name = QString::fromLocal8Bit(target);
        report.message = {QStringLiteral("%1 に書き込めませんでした。").arg(name),
                          QStringLiteral("cannot write %1").arg(name)};
        return report;
    }
    // What was left out is told along with the success, so an incomplete calendar does not pass
    // for a full one.
    report.message =
        ExportedMessage(static_cast<int>(events.events.size())) + LeftOutMessage(events);
    return report;
}
