// SPDX-License-Identifier: MIT
#include "platform/MonthGridHeaderAccessible.h"

#include "platform/MonthGridAccessible.h"
#include "platform/MonthGridControl.h"

// Names a column header and places it on screen by asking the grid afresh on each call; only the
// column number is kept here.
MonthGridHeaderAccessible::MonthGridHeaderAccessible(MonthGridAccessible* table, int column)
    : MonthGridPartAccessible(table), m_column(column) {}

QString MonthGridHeaderAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? Table()->Grid()->ColumnHeader(m_column) : QString();
}

QRect MonthGridHeaderAccessible::rect() const {
    const MonthGridControl* grid = Table()->Grid();
    const QRect r = grid->ColumnHeaderRect(m_column);
    const QWidget* dialog = grid->parentWidget();
    // The rectangle is taken as lying in the grid's parent, and is returned unmapped when there is
    // none.
    return dialog != nullptr ? QRect(dialog->mapToGlobal(r.topLeft()), r.size()) : r;
}
