// SPDX-License-Identifier: MIT
#include "ical/WindowSync.h"

#include <QDateTime>
#include <QFile>
#include <QProgressDialog>

#include <algorithm>

#include "core/ChangeTracking.h"
#include "core/DataFile.h"
#include "core/FolderSync.h"
#include "core/MonthFileFormat.h"
#include "core/MonthModel.h"
#include "ical/ConflictDialog.h"
#include "ical/SyncMessages.h"

namespace {

// Whether the month the sync names ("YYYYMM") has the shown month's file. By the file, not the
// month: a name that reads two ways (FNo20211, 2021-01 or 202-11) is one file whichever month
// the window shows it as.
bool IsShownFile(const QByteArray& month, const MonthModel& shown) {
    return MonthFileName(month.left(4).toInt(), month.mid(4).toInt()) ==
           MonthFileName(shown.Year(), shown.Month());
}

FolderSyncReport SyncWithProgress(QWidget* parent, const QUrl& collection,
                                  CalDavTransport& transport, const MonthModel& shown) {
    QProgressDialog progress(QStringLiteral("同期しています..."), QStringLiteral("中止"), 0, 0,
                             parent);
    progress.setWindowTitle(QStringLiteral("CalDAV と同期"));
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once, not after a delay: until it is up, an Esc would go to the calendar window
    // and close it while the sync goes on without a window.
    progress.setMinimumDuration(0);
    progress.show();
    // 中止 cancels; Esc rejects the dialog, which hides it without a cancel of its own.
    bool stopped = false;
    const auto stop = [&stopped, &transport] {
        stopped = true;
        transport.Abort();
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, stop);
    QObject::connect(&progress, &QDialog::rejected, &progress, stop);
    FolderSyncOptions options;
    options.held = [&](const QByteArray& month) {
        return IsShownFile(month, shown) && HasUnsavedTexts(shown.Tracking());
    };
    options.progress = [&stopped] { return !stopped; };
    FolderSyncReport report =
        SyncFolder(".", collection, transport, QDateTime::currentDateTimeUtc(), options);
    progress.reset();
    return report;
}

// The shown month's file as the sync left it goes into the model, with what was found of the
// file, so that the next save knows the file as it is now.
void ShowAgainIfWritten(const std::vector<QByteArray>& months, MonthModel& shown) {
    if (std::none_of(months.begin(), months.end(),
                     [&shown](const QByteArray& month) { return IsShownFile(month, shown); })) {
        return;
    }
    QFile file;
    const DataFileLoad load = OpenDataFile(file, MonthFileName(shown.Year(), shown.Month()));
    if (load.seen != FileSeen::Read) {
        return;
    }
    const MonthTexts texts = ReadMonthFile(file);
    if (file.error() == QFileDevice::NoError &&
        shown.WriteTextsWhenSaved(shown.Year(), shown.Month(), texts)) {
        shown.SetFileLoad(load);
    }
}

}  // namespace

QString RunWindowSync(QWidget* parent, const QUrl& collection, CalDavTransport& transport,
                      MonthModel& shown) {
    FolderSyncReport report = SyncWithProgress(parent, collection, transport, shown);
    ShowAgainIfWritten(report.monthsWritten, shown);
    if (report.conflicts.empty() || report.cancelled) {
        return SyncMessage(report).japanese;
    }
    ConflictDialog dialog(report.conflicts, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return SyncMessage(report).japanese;
    }
    const ConflictsResolved resolved = ResolveSyncConflicts(".", collection, dialog.Choices());
    ShowAgainIfWritten(resolved.monthsWritten, shown);
    if (!resolved.saved) {
        return QStringLiteral("選んだ予定を保存できませんでした。次の同期でもう一度尋ねます。");
    }
    // The choices go to the server at once.
    const FolderSyncReport sent = SyncWithProgress(parent, collection, transport, shown);
    ShowAgainIfWritten(sent.monthsWritten, shown);
    return SyncMessage(sent).japanese;
}
