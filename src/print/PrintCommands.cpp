// SPDX-License-Identifier: MIT
#include "print/PrintCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ChangeTracking.h"
#include "core/ColorSettings.h"
#include "core/CommandLineFile.h"
#include "core/FileSaver.h"
#include "core/GridCells.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "print/PdfPathChooser.h"
#include "print/PrintLibrary.h"

namespace {

// Prints the month a window shows, or saves it as a PDF, from two items that AddPrintItems puts in
// the menu. Both commands work on a copy of the month, its texts converted from CP932 and the
// colour globals added, which goes to the print library's functions. A failure comes back with its
// reason as text and is shown in a message box of the window.
PrintedMonth ShownMonthOf(const FeatureWindow& window) {
    PrintedMonth month;
    month.year = window.Month().Year();
    month.month = window.Month().Month();
    for (int cell = 0; cell < kGridCells; ++cell) {
        month.texts[static_cast<size_t>(cell)] = FromCp932(window.Month().Text(cell));
    }
    month.today = window.Today();
    month.todayColor = g_todayColor;
    month.markHolidays = g_markHolidays;
    month.showEra = g_showEra;
    month.showRokuyo = g_showRokuyo;
    return month;
}

// The page holds what the window shows; the dialog says so when that is not what is saved.
QString DialogTitle(const FeatureWindow& window, const QString& title) {
    if (HasUnsavedTexts(window.Month().Tracking())) {
        return title + QStringLiteral("（保存していない変更を含みます）");
    }
    return title;
}

// The zeros keep the names in date order when sorted: year 2006 and month 5 give 予定表_2006年05月.pdf.
QString SuggestedPdfPath(const PrintedMonth& month) {
    const QString name = QString::asprintf("予定表_%04d年%02d月.pdf", month.year, month.month);
    return QDir(SuggestedPdfFolder()).filePath(name);
}

// A failure's message with its reason below it, when there is one: a module that cannot be
// loaded is named with the loader's reason.
QByteArray WithReason(const char8_t* message, const QString& reason) {
    if (reason.isEmpty()) {
        return mb(message);
    }
    // The reason is converted to CP932, the encoding of the program's texts, before it is joined
    // to the message.
    return mb(message) + "\n\n" + ToCp932(reason);
}

void PrintShownMonth(FeatureWindow& window) {
    QString error;
    const PrintOutcome outcome = PrintMonthWithDialog(ShownMonthOf(window), window.Widget(),
                                                      DialogTitle(window, "印刷"), &error);
    // A cancelled dialog is the user's own choice and brings no message.
    if (outcome == PrintOutcome::Failed) {
        window.MessageBox(WithReason(u8"印刷出来ませんでした。", error));
    }
}

void SaveShownMonthAsPdf(FeatureWindow& window) {
    // Copied before any dialog opens, so that the suggested name and the page written belong to
    // the same month.
    const PrintedMonth month = ShownMonthOf(window);
    const QString path =
        ChoosePdfPath(window.Widget(), DialogTitle(window, "PDF に保存"), SuggestedPdfPath(month));
    if (path.isEmpty()) {
        return;
    }
    // Comes before the question about overwriting, so that a yes there can never replace a data
    // file.
    if (IsDataFile(QFile::encodeName(path))) {
        window.MessageBox(
            mb(u8"予定のデータファイルには書き出せません。別の名前を指定してください。"));
        return;
    }
    const QFileInfo target(path);
    // exists() follows a symbolic link and is false when the link's target is missing; isSymLink()
    // makes such a link bring up the question too.
    if (target.exists() || target.isSymLink()) {
        const int answer =
            window.MessageBox(mb(u8" 同じ名前のファイルがあります。\n\n   上書きしますか？"),
                              mb(u8"上書きしますか？"), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    QString error;
    const std::optional<QByteArray> pdf = RenderMonthPdf(month, &error);
    if (!pdf) {
        window.MessageBox(WithReason(u8"PDF ファイルを保存出来ません。", error));
        return;
    }
    // By now the whole PDF has been rendered, so a failure in the print library leaves the file
    // the user agreed to replace untouched.
    if (!SaveFileWhole(QFile::encodeName(path), *pdf)) {
        window.MessageBox(mb(u8"PDF ファイルを保存出来ません。"));
        return;
    }
    window.MessageBox(mb(u8"PDF に保存しました。"), mb(u8"保存完了"));
}

}  // namespace

void AddPrintItems(WindowMenuItems& items) {
    items.Add(mb(u8"印刷(&P)..."), &PrintShownMonth);
    items.Add(mb(u8"PDF に保存(&F)..."), &SaveShownMonthAsPdf);
}
