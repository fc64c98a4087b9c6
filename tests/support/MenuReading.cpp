// SPDX-License-Identifier: MIT
#include "support/MenuReading.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/Text.h"
#include "platform/Dialog.h"

// Opens popup menus, notes their items and chooses from them. ReadMenu does its reading in a zero
// timer, because the call that opens the menu returns only after the menu has closed.
// ChooseFromWindowMenu builds on it with real key presses, while ChooseMenuItem shows no popup and
// sends the item's command straight to the dialog.
QList<MenuEntry> ReadMenu(const std::function<void()>& open, Qt::Key choose) {
    QList<MenuEntry> entries;
    QTimer::singleShot(0, [&entries, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (const QAction* action : menu->actions()) {
            entries.append({action->isSeparator() ? QStringLiteral("-") : action->text(),
                            action->isChecked()});
        }
        // The menu has to go away in here, since open() below does not return while it is up.
        if (choose == Qt::Key_Escape) {
            menu->close();
        } else {
            QTest::keyClick(menu, choose);
        }
    });
    open();
    return entries;
}

QStringList MenuTexts(const QList<MenuEntry>& entries) {
    QStringList texts;
    for (const MenuEntry& entry : entries) {
        texts << entry.text;
    }
    return texts;
}

bool ChooseMenuItem(CDialog& dlg, const QString& text) {
    // The menu's texts are looked up as CP932 bytes, hence the conversion; an id of 0 means no
    // match.
    const UINT id = dlg.GetSystemMenu(FALSE)->IdOf(ToCp932(text));
    if (id == 0) {
        return false;
    }
    dlg.SendSysCommand(id);
    return true;
}

bool ChooseMenuItem(CDialog& dlg, const char8_t* text) {
    return ChooseMenuItem(dlg, QString::fromUtf8(reinterpret_cast<const char*>(text)));
}

std::optional<bool> ChooseFromWindowMenu(CDialog& dlg, Qt::Key mnemonic, const QString& text) {
    QApplication::setActiveWindow(dlg.Window());
    if (!QTest::qWaitForWindowActive(dlg.Window())) {
        return std::nullopt;
    }
    std::optional<bool> checked;
    // The entries are noted before the mnemonic is pressed, so the check mark reported is the one
    // from before the choice.
    for (const MenuEntry& entry : ReadMenu(
             [&dlg] { QTest::keyClick(dlg.Window(), Qt::Key_Space, Qt::AltModifier); }, mnemonic)) {
        if (entry.text == text) {
            checked = entry.checked;
        }
    }
    return checked;
}
