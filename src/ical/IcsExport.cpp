// SPDX-License-Identifier: MIT
#include "ical/IcsExport.h"

#include <cerrno>

#include <unistd.h>

#include "core/CalendarExport.h"
#include "core/CalendarId.h"
#include "core/FileSaver.h"

namespace {

bool WriteToStandardOutput(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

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
        target == "-" ? WriteToStandardOutput(calendar) : SaveFileWhole(target, calendar);
    if (!report.written) {
        const QString name = QString::fromLocal8Bit(target);
        report.message = {QStringLiteral("%1 に書き込めませんでした。").arg(name),
                          QStringLiteral("cannot write %1").arg(name)};
        return report;
    }
    report.message =
        ExportedMessage(static_cast<int>(events.events.size())) + LeftOutMessage(events);
    return report;
}
