// SPDX-License-Identifier: MIT
#include "ical/IcalWindowMenu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QProgressDialog>
#include <QStandardPaths>

#include "core/CommandLineFile.h"
#include "core/FolderPublish.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "ical/CalDavLibrary.h"
#include "ical/IcsExport.h"
#include "ical/PublishSettings.h"

namespace {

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

QString AskPublishUrl(QWidget* parent) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("CalDAV に公開"));
    dialog.setLabelText(
        QStringLiteral("公開先のカレンダーの URL（https://ユーザー名@サーバー/…/）:"));
    dialog.setTextValue(LoadPublishUrl());
    dialog.setOkButtonText(QStringLiteral("公開"));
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
    if (IsDataFile(target)) {
        window.MessageBox(
            mb(u8"予定のデータファイルには書き出せません。別の名前を指定してください。"));
        return;
    }
    window.MessageBox(ToCp932(ExportFolderCalendar(".", target).message.japanese));
}

void PublishCalendar(FeatureWindow& window) {
    const QString url = AskPublishUrl(window.Widget());
    if (url.isEmpty()) {
        return;
    }
    const CheckedCollectionUrl checked = CheckCollectionUrl(url);
    if (checked.problem != CollectionUrlProblem::None) {
        window.MessageBox(ToCp932(UrlProblemMessage(checked.problem).japanese));
        return;
    }
    if (!SavePublishUrl(url)) {
        window.MessageBox(mb(u8"公開先の URL を保存できませんでした。"));
    }
    QString error;
    const std::unique_ptr<CalDavTransport> transport =
        OpenCalDavTransport({checked.url, CalDavPasswordSource::Desktop, window.Widget()}, &error);
    if (!transport) {
        window.MessageBox(
            ToCp932(QStringLiteral("公開の機能を読み込めませんでした（%1）。").arg(error)));
        return;
    }
    QProgressDialog progress(QStringLiteral("公開しています..."), QStringLiteral("中止"), 0, 0,
                             window.Widget());
    progress.setWindowTitle(QStringLiteral("CalDAV に公開"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const FolderPublishReport report = PublishFolder(
        ".", checked.url, *transport, QDateTime::currentDateTimeUtc(), [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    progress.reset();
    window.MessageBox(ToCp932(PublishMessage(report).japanese));
}

}  // namespace

void AddIcalItems(WindowMenuItems& items) {
    items.Add(mb(u8"iCalendar 形式で書き出す(&E)..."), &ExportCalendar);
    items.Add(mb(u8"CalDAV に公開(&D)..."), &PublishCalendar);
}
