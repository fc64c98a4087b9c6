// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "platform/Dialog.h"

class WindowMenuItems;

// The small windows the calendar window opens besides the calendar: help (the "ＨＥＬＰ" label),
// About (the window menu's last item) and the month calendar for checking dates (the invisible
// label at the far left of the top line). Each is run modally by its handler and changes
// nothing. None has a dispatch table of its own, data members or data exchange: every event
// gets the default processing, so "閉じる"/"OK" and Enter end with IDOK, Esc and the close box
// with IDCANCEL.

class CHelpDlg : public CDialog {
  public:
    explicit CHelpDlg(CDialog* parent = nullptr);
};

class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CDialog* parent = nullptr);
};

// The month calendar opens at today's month, whatever month the calendar window shows, and
// can be browsed; nothing sets or reads it.
class CDateCheckDlg : public CDialog {
  public:
    explicit CDateCheckDlg(CDialog* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
};

// Each side window runs modally with no parent of its own: the calendar window, as the main
// window, owns it.
void RunColorSettings();
void RunHelp();
void RunDateCheck();
// The version message's text and caption, for a message box of the calendar window.
QByteArray VersionText();
QByteArray VersionCaption();

// The window menu's About item, from the string table, after a separator: none when the string
// is empty.
void AddAboutItem(WindowMenuItems& items);
// The window menu's items for the labels that react to a click (設定, ＨＥＬＰ, Ｖｅｒ and the
// invisible date-check label), so the keyboard reaches them: each does what its label does.
void AddLabelItems(WindowMenuItems& items);
