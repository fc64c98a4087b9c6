// SPDX-License-Identifier: MIT
#include "print/PdfPathChooser.h"

#include <QFileDialog>

namespace {

// Gets the path for a PDF from a replacement function if one is set, else from Qt's save dialog.
// The replacement sits in one function-local static, which stays in force for later calls until
// SetPdfPathChooser assigns another.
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
    // A name typed without an extension gets one here, "plan" becoming "plan.pdf", so the caller
    // checks the final name for an existing file.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void SetPdfPathChooser(PdfPathChooser chooser) {
    ChooserForTests() = std::move(chooser);
}
