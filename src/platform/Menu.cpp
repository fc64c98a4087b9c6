// SPDX-License-Identifier: MIT
#include "platform/Menu.h"

// Keeps the items in the order they are added; separators lose their text and are passed over in
// the ID search, so their default ID 0 never matches.
BOOL CMenu::AppendMenu(UINT flags, UINT id, const QByteArray& text) {
    m_items.push_back(Item{flags, id, (flags & MF_SEPARATOR) != 0 ? QByteArray() : text});
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT id, UINT check) {
    for (Item& item : m_items) {
        if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            const UINT former = item.flags & MF_CHECKED;
            item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
            return former;
        }
    }
    return static_cast<UINT>(-1);
}
