// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks where a PDF is to be saved, starting from the suggested path; an empty path when the
// user cancels. The file dialog does not ask about replacing a file: the caller asks that
// with the program's own question.
using PdfPathChooser =
    std::function<QString(QWidget* parent, const QString& title, const QString& suggestedPath)>;

QString ChoosePdfPath(QWidget* parent, const QString& title, const QString& suggestedPath);

// Replaces the file dialog, for tests; an empty chooser restores it.
void SetPdfPathChooser(PdfPathChooser chooser);
