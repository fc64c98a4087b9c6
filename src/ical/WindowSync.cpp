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
    const QByteArray shown = view.month();
    FolderSyncOptions options;
    options.held = [&](const QByteArray& month) { return month == shown && view.unsaved(); };
    options.progress = [&stopped] { return !stopped; };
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
