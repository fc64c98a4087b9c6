// SPDX-License-Identifier: MIT
#include "ical/IcalWindowMenu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>

#include "core/CommandLineFile.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "ical/CalDavLibrary.h"
#include "ical/IcsExport.h"
#include "ical/PublishSettings.h"
#include "ical/WindowSync.h"

namespace {

// Adds the calendar export and the CalDAV sync to the window menu. Each item begins by asking in a
// dialog, and an empty answer from either Ask function means the user gave up, which ends the item
// without a message. After that each path that stops early says why in a message box, and the
// result is told the same way, converted to CP932.
QString AskExportFile(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("iCalendar 形式で書き出す"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("iCalendar (*.ics)"));
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    // Not the data folder, which is the current one: the export is for other programs.
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("okurimo.ics"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// Offers the address stored by an earlier sync. The answer is trimmed, so one of blanks alone
// counts as giving up.
QString AskPublishUrl(QWidget* parent) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("CalDAV と同期"));
    dialog.setLabelText(
        QStringLiteral("同期するカレンダーの URL（https://ユーザー名@サーバー/…/）:"));
    dialog.setTextValue(LoadPublishUrl());
    dialog.setOkButtonText(QStringLiteral("同期"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().trimmed();
}

void ExportCalendar(FeatureWindow& window) {
    const QString file = AskExportFile(window.Widget());
    if (file.isEmpty()) {
        return;
    }
    const QByteArray target = QFile::encodeName(file);
    // Checked before anything is written, since an export over a month's file would replace the
    // user's own texts.
    if (IsDataFile(target)) {
        window.MessageBox(
            mb(u8"予定のデータファイルには書き出せません。別の名前を指定してください。"));
        return;
    }
    window.MessageBox(ToCp932(ExportFolderCalendar(".", target).message.japanese));
}

// The window menu's sync, both ways; the shown month follows what the sync wrote into its file.
void SyncCalendar(FeatureWindow& window) {
    const QString url = AskPublishUrl(window.Widget());
    if (url.isEmpty()) {
        return;
    }
    const CheckedCollectionUrl checked = CheckCollectionUrl(url);
    if (checked.problem != CollectionUrlProblem::None) {
        window.MessageBox(ToCp932(UrlProblemMessage(checked.problem).japanese));
        return;
    }
    // Only an address that passed the check is stored, as the user typed it. A failed save is told
    // but does not stop this sync, which uses the checked address.
    if (!SavePublishUrl(url)) {
        window.MessageBox(mb(u8"同期先の URL を保存できませんでした。"));
    }
    QString error;
    CalDavOptions options;
    options.collection = checked.url;
    options.passwords = CalDavPasswordSource::Desktop;
    options.parent = window.Widget();
    // The sync gets the transport by reference, so it has to live until RunWindowSync returns; it
    // is released when this function ends.
    const std::unique_ptr<CalDavTransport> transport = OpenCalDavTransport(options, &error);
    if (!transport) {
        window.MessageBox(
            ToCp932(QStringLiteral("同期の機能を読み込めませんでした（%1）。").arg(error)));
        return;
    }
    // The sync runs to its end before the box opens, as its result is the box's text.
    window.MessageBox(
        ToCp932(RunWindowSync(window.Widget(), checked.url, *transport, window.WritableMonth())));
}

}  // namespace

void AddIcalItems(WindowMenuItems& items) {
    items.Add(mb(u8"iCalendar 形式で書き出す(&E)..."), &ExportCalendar);
    items.Add(mb(u8"CalDAV と同期(&Y)..."), &SyncCalendar);
}
