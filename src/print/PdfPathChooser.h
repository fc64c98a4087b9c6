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

// The folder a new PDF is suggested in: the user's documents folder (XDG_DOCUMENTS_DIR of
// user-dirs.dirs, else ~/Documents) when it is there, else the home folder. A file dialog given
// a folder that does not exist opens in the current folder, which is the data folder.
QString SuggestedPdfFolder();

// Replaces the file dialog, for tests; an empty chooser restores it.
void SetPdfPathChooser(PdfPathChooser chooser);
