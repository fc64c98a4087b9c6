// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "platform/Win.h"

class CDialog;

// The two services that need a person at the screen: message boxes and modal runs. The real
// one shows Qt dialogs; tests install a scripted one.
class Ui {
  public:
    virtual ~Ui() = default;
    // Shows a modal message box (caption already resolved) and returns IDOK, IDYES or IDNO. The
    // type is MB_OK or MB_YESNO; on a Yes/No box, MB_DEFBUTTON2 makes No the default button
    // instead of Yes.
    virtual int MessageBox(CDialog* owner, const QByteArray& text, const QByteArray& caption,
                           UINT type) = 0;
    // Runs a created dialog until EndDialog ends it.
    virtual void RunModal(CDialog& dialog) = 0;
};

Ui& CurrentUi();
// Installs the given service; nullptr restores the real one. The caller keeps ownership.
void SetUi(Ui* ui);
