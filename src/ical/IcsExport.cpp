// SPDX-License-Identifier: MIT
#include "ical/IcsExport.h"

#include <optional>

#include <unistd.h>

#include "core/CalendarExport.h"
#include "core/CalendarId.h"
#include "core/FileSaver.h"

// Streams a folder's calendar, piece by piece, into a replacement for the target file or to
// standard output, and reports the outcome in Japanese and English. The calendar id comes first:
// without it nothing is opened or written.
IcsExportReport ExportFolderCalendar(const QByteArray& folder, const QByteArray& target) {
    IcsExportReport report;
    const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
    if (!id) {
        report.message = {
            QStringLiteral("calendar-id ファイルを作れないか、壊れているため書き出せません。"),
            QStringLiteral("the calendar-id file cannot be made or is damaged")};
        return report;
    }
    // Written as the month files are read: an export of a thousand years holds no more than
    // one of a month.
    std::optional<FileReplacement> file;
    if (target != "-") {
        file.emplace(target);
    }
    const WrittenFolderCalendar calendar = WriteFolderCalendar(
        folder, *id, QDateTime::currentDateTimeUtc(), [&](QByteArrayView piece) {
            return file ? file->Append(piece) : WriteAll(STDOUT_FILENO, piece);
        });
    // The commit comes last and only after the whole calendar was written, so a failed write
    // leaves the replacement uncommitted. Standard output has no commit: pieces sent there before
    // a failure stay sent.
    report.written = calendar.written && (!file || file->Commit());
    if (!report.written) {
        const QString name = QString::fromLocal8Bit(target);
        report.message = {QStringLiteral("%1 に書き込めませんでした。").arg(name),
                          QStringLiteral("cannot write %1").arg(name)};
        return report;
    }
    report.message = ExportedMessage(calendar.events) + LeftOutMessage(calendar.leftOut);
    return report;
}
