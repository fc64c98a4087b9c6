// SPDX-License-Identifier: MIT
#include "support/MenuReading.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

QList<MenuEntry> ReadMenu(const std::function<void()>& open, Qt::Key choose) {
    QList<MenuEntry> entries;
    // The menu's own event loop fires this zero timer while `open` is still blocked. That also
    // keeps the captured `entries` alive, since this function cannot return before the menu
    // closes.
    QTimer::singleShot(0, [&entries, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        // Items are read before the key is pressed, because a choice closes the menu and may
        // change its checks.
        for (const QAction* action : menu->actions()) {
            entries.append({action->isSeparator() ? QStringLiteral("-") : action->text(),
                            action->isChecked()});
        }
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
