// SPDX-License-Identifier: MIT
#include "ical/SyncMessages.h"

namespace {

// Turns the report of a sync into one message, Japanese and English side by side. The reason for a
// stop comes first, then the counts of what was done, then a sentence for each kind of thing left
// undone. StoppedMessage gives the first part, empty when nothing failed, so SyncMessage can join
// it without asking.
constexpr int kUnauthorized = 401;

IcalMessage StoppedMessage(const FolderSyncReport& report) {
    switch (report.failure) {
        case FolderSyncFailure::NoCalendarId:
            return {
                QStringLiteral("calendar-id ファイルを作れないか、壊れているため同期できません。"),
                QStringLiteral("the calendar-id file cannot be made or is damaged")};
        case FolderSyncFailure::Busy:
            return {QStringLiteral("このフォルダーはいま別の同期か公開の途中です。"),
                    QStringLiteral("another sync or publish of this folder is running")};
        case FolderSyncFailure::StateNotSaved:
            return {QStringLiteral("同期の記録を保存できませんでした。もう一度同期してください。"),
                    QStringLiteral("the sync state could not be saved; sync again")};
        case FolderSyncFailure::MonthNotSaved:
            return {
                QStringLiteral("%1 を保存できませんでした。")
                    .arg(QString::fromLatin1(report.monthNotSaved)),
                QStringLiteral("cannot save %1").arg(QString::fromLatin1(report.monthNotSaved))};
        case FolderSyncFailure::Server:
            // Status 0 means that no HTTP answer came, so there is no code to show and the error
            // text tells the reason instead.
            if (report.status == 0) {
                return {QStringLiteral("サーバーにつながりません（%1）。").arg(report.error),
                        QStringLiteral("cannot reach the server: %1").arg(report.error)};
            }
            if (report.status == kUnauthorized) {
                return {QStringLiteral("サーバーがログインを受け付けませんでした（401）。"),
                        QStringLiteral("the server refused the login (401)")};
            }
            // The markers are filled in order, the status first: 507 for day.ics reads "the server
            // answered 507 day.ics".
            return {QStringLiteral("サーバーがエラー %1 を返しました %2。")
                        .arg(report.status)
                        .arg(report.resource),
                    QStringLiteral("the server answered %1 %2")
                        .arg(report.status)
                        .arg(report.resource)};
        // Named instead of a default, so that a compiler's switch warning can point at a failure
        // added without a message.
        case FolderSyncFailure::None:
            break;
    }
    return {};
}

}  // namespace

// The counts are told after a failure or a cancel too, since they cover what was done up to the
// stop. Cancelled after 3 sent and 1 deleted, the English reads "sync cancelled: 3 sent, 1
// deleted, 0 received", and the Japanese says は途中まで in place of しました.
IcalMessage SyncMessage(const FolderSyncReport& report) {
    IcalMessage message =
        StoppedMessage(report) +
        IcalMessage{
            QStringLiteral("同期%1：%2 件を送り、%3 件を削除し、%4 件を受け取りました。")
                .arg(report.failure == FolderSyncFailure::None && !report.cancelled
                         ? QStringLiteral("しました")
                         : QStringLiteral("は途中まで"))
                .arg(report.sent)
                .arg(report.deleted)
                .arg(report.received),
            QStringLiteral("%1: %2 sent, %3 deleted, %4 received")
                .arg(report.cancelled ? QStringLiteral("sync cancelled") : QStringLiteral("synced"))
                .arg(report.sent)
                .arg(report.deleted)
                .arg(report.received)};
    // From here on a sentence is added only when its count is above zero, so a sync that left
    // nothing undone ends with the counts above.
    if (!report.conflicts.empty()) {
        message =
            message +
            IcalMessage{QStringLiteral("%1 日は両方で変更されていたため、どちらも変えていません。")
                            .arg(report.conflicts.size()),
                        QStringLiteral("%1 days changed on both sides left as they are")
                            .arg(report.conflicts.size())};
    }
    if (!report.waiting.empty()) {
        message =
            message +
            IcalMessage{
                QStringLiteral("保存していない予定のある月の %1 日分は、次の同期まで待ちます。")
                    .arg(report.waiting.size()),
                QStringLiteral("%1 days of a month with unsaved texts wait for the next sync")
                    .arg(report.waiting.size())};
    }
    if (report.charactersLeftOut > 0) {
        message = message + IcalMessage{QStringLiteral("Shift-JIS にない %1 文字は含めていません。")
                                            .arg(report.charactersLeftOut),
                                        QStringLiteral("%1 characters not in Shift-JIS left out")
                                            .arg(report.charactersLeftOut)};
    }
    return message;
}
