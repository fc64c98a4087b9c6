// SPDX-License-Identifier: MIT
#include "print/PdfPathChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Finds the path for a PDF by a file dialog, or by a chooser set in its place. That chooser is
// kept in one static, empty until SetPdfPathChooser fills it, and ChoosePdfPath looks there on
// each call before it builds a dialog.
PdfPathChooser& ChooserForTests() {
    static PdfPathChooser chooser;
    return chooser;
}

}  // namespace

QString ChoosePdfPath(QWidget* parent, const QString& title, const QString& suggestedPath) {
    if (ChooserForTests()) {
        return ChooserForTests()(parent, title, suggestedPath);
    }
    QFileDialog dialog(parent, title, suggestedPath, QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix to a name typed without one, so the caller's check for an
    // existing file sees the final name.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString SuggestedPdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

void SetPdfPathChooser(PdfPathChooser chooser) {
    ChooserForTests() = std::move(chooser);
}
