// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <vector>

#include "platform/Win.h"

// A window's own menu as a list of items; the window layer shows it as a popup and sends the
// chosen item's ID as a system command.
class CMenu {
  public:
    struct Item {
        UINT flags;
        UINT id;
        QByteArray text;
    };

    BOOL AppendMenu(UINT flags, UINT id = 0, const QByteArray& text = {});
    // Sets or clears the check mark of the item with the ID (MF_CHECKED or MF_UNCHECKED); the
    // former state, or (UINT)-1 when no item has the ID.
    UINT CheckMenuItem(UINT id, UINT check);
    const std::vector<Item>& Items() const { return m_items; }

  private:
    std::vector<Item> m_items;
};
