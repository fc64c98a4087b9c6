#include "platform/Menu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT id, const QByteArray& text) {
    m_items.push_back(Item{flags, id, (flags & MF_SEPARATOR) != 0 ? QByteArray() : text});
    return TRUE;
}
