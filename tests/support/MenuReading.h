// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

// One item of a popup menu as it was shown: a separator reads "-".
struct MenuEntry {
    QString text;
    bool checked = false;
};

// Opens a popup menu by `open` (a key or click that makes the window show it), reads its items
// once it is up and then presses `choose` in it; Escape closes it without a choice. A menu runs
// its own event loop, so the reading is armed before it opens. Empty when no menu came up.
QList<MenuEntry> ReadMenu(const std::function<void()>& open, Qt::Key choose = Qt::Key_Escape);

// The texts of the entries, separators included.
QStringList MenuTexts(const QList<MenuEntry>& entries);

class CDialog;

// Chooses the item of the dialog's window menu that has the text, as a click on it does: its
// system command goes to the dialog. False when the menu has no such item.
bool ChooseMenuItem(CDialog& dlg, const QString& text);
bool ChooseMenuItem(CDialog& dlg, const char8_t* text);

// Opens the dialog's window menu with Alt+Space, as a user does, and presses the mnemonic in it
// (Escape closes it); returns whether the item with the text showed a check mark, or nothing
// when the window could not be activated or the menu had no such item.
std::optional<bool> ChooseFromWindowMenu(CDialog& dlg, Qt::Key mnemonic, const QString& text);
