// SPDX-License-Identifier: MIT
#include "platform/StartupMessage.h"

#include <QMessageBox>
#include <QPushButton>

// Shows a modal box without a parent, its text taken literally even if it looks like markup, where
// Esc counts as OK.
void ShowStartupMessage(const QString& text, const QString& caption) {
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(caption);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
