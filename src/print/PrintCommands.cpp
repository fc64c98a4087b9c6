// SPDX-License-Identifier: MIT
#include "print/PrintCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/CalendarDlg.h"
#include "app/CommandLineFile.h"
#include "core/ChangeTracking.h"
#include "core/ColorSettings.h"
#include "core/FileSaver.h"
#include "core/Text.h"
#include "print/PdfPathChooser.h"
#include "print/PrintLibrary.h"
#include "res/CalendarGridIds.h"

namespace {

PrintedMonth ShownMonthOf(CCalendarDlg& dlg) {
    PrintedMonth month;
    month.year = dlg.ShownYear();
    month.month = dlg.ShownMonth();
    for (int cell = 0; cell < kGridCells; ++cell) {
        month.texts[static_cast<size_t>(cell)] = FromCp932(dlg.Model().Text(cell));
    }
    month.today = dlg.TodayDate();
    month.todayColor = g_todayColor;
    month.markHolidays = g_markHolidays;
    return month;
}

// The page holds what the window shows; the dialog says so when that is not what is saved.
QString DialogTitle(const CCalendarDlg& dlg, const QString& title) {
    if (HasUnsavedTexts(dlg.Model().Tracking())) {
        return title + QStringLiteral("（保存していない変更を含みます）");
    }
    return title;
}

QString SuggestedPdfPath(const PrintedMonth& month) {
    const QString name = QString::asprintf("予定表_%04d年%02d月.pdf", month.year, month.month);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

}  // namespace

void PrintShownMonth(CCalendarDlg& dlg) {
    QString error;
    const PrintOutcome outcome =
        PrintMonthWithDialog(ShownMonthOf(dlg), dlg.Window(), DialogTitle(dlg, "印刷"), &error);
    if (outcome == PrintOutcome::Failed) {
        dlg.MessageBox(mb(u8"印刷出来ませんでした。"));
    }
}

void SaveShownMonthAsPdf(CCalendarDlg& dlg) {
    const PrintedMonth month = ShownMonthOf(dlg);
    const QString path =
        ChoosePdfPath(dlg.Window(), DialogTitle(dlg, "PDF に保存"), SuggestedPdfPath(month));
    if (path.isEmpty()) {
        return;
    }
    if (IsDataFile(QFile::encodeName(path))) {
        dlg.MessageBox(
            mb(u8"予定のデータファイルには書き出せません。別の名前を指定してください。"));
        return;
    }
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        const int answer =
            dlg.MessageBox(mb(u8" 同じ名前のファイルがあります。\n\n   上書きしますか？"),
                           mb(u8"上書きしますか？"), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    QString error;
    const std::optional<QByteArray> pdf = RenderMonthPdf(month, &error);
    if (!pdf || !SaveFileWhole(QFile::encodeName(path), *pdf)) {
        dlg.MessageBox(mb(u8"PDF ファイルを保存出来ません。"));
        return;
    }
    dlg.MessageBox(mb(u8"PDF に保存しました。"), mb(u8"保存完了"));
}
