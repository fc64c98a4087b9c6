// SPDX-License-Identifier: MIT
#include "ical/WindowSync.h"

#include <QDateTime>
#include <QProgressDialog>

#include <algorithm>

#include "core/FolderSync.h"
#include "ical/ConflictDialog.h"
#include "ical/SyncMessages.h"

namespace {

FolderSyncReport SyncWithProgress(QWidget* parent, const QUrl& collection,
                                  CalDavTransport& transport, const ShownMonthView& view) {
    QProgressDialog progress(QStringLiteral("同期しています..."), QStringLiteral("中止"), 0, 0,
                             parent);
    progress.setWindowTitle(QStringLiteral("CalDAV と同期"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                     [&transport] { transport.Abort(); });
    const QByteArray shown = view.month();
    FolderSyncOptions options;
    options.held = [&](const QByteArray& month) { return month == shown && view.unsaved(); };
    options.progress = [&] { return !progress.wasCanceled(); };
    FolderSyncReport report =
        SyncFolder(".", collection, transport, QDateTime::currentDateTimeUtc(), options);
    progress.reset();
    return report;
}

void ShowAgainIfWritten(const std::vector<QByteArray>& months, const ShownMonthView& view) {
    if (std::find(months.begin(), months.end(), view.month()) != months.end() && !view.unsaved()) {
        view.showAgain();
    }
}

}  // namespace

QString RunWindowSync(QWidget* parent, const QUrl& collection, CalDavTransport& transport,
                      const ShownMonthView& view) {
    FolderSyncReport report = SyncWithProgress(parent, collection, transport, view);
    ShowAgainIfWritten(report.monthsWritten, view);
    if (report.conflicts.empty() || report.cancelled) {
        return SyncMessage(report).japanese;
    }
    ConflictDialog dialog(report.conflicts, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return SyncMessage(report).japanese;
    }
    const ConflictsResolved resolved = ResolveSyncConflicts(".", collection, dialog.Choices());
    ShowAgainIfWritten(resolved.monthsWritten, view);
    if (!resolved.saved) {
        return QStringLiteral("選んだ予定を保存できませんでした。次の同期でもう一度尋ねます。");
    }
    // The choices go to the server at once.
    const FolderSyncReport sent = SyncWithProgress(parent, collection, transport, view);
    ShowAgainIfWritten(sent.monthsWritten, view);
    return SyncMessage(sent).japanese;
}
