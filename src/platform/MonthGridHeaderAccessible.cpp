// SPDX-License-Identifier: MIT
#include "platform/MonthGridHeaderAccessible.h"

#include "platform/MonthGridAccessible.h"
#include "platform/MonthGridControl.h"

MonthGridHeaderAccessible::MonthGridHeaderAccessible(MonthGridAccessible* table, int column)
    : m_table(table), m_column(column) {}

bool MonthGridHeaderAccessible::isValid() const {
    return m_table->isValid();
}

QWindow* MonthGridHeaderAccessible::window() const {
    return m_table->window();
}

QAccessibleInterface* MonthGridHeaderAccessible::parent() const {
    return m_table;
}

QString MonthGridHeaderAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? m_table->Grid()->ColumnHeader(m_column) : QString();
}

QRect MonthGridHeaderAccessible::rect() const {
    const MonthGridControl* grid = m_table->Grid();
    const QRect r = grid->ColumnHeaderRect(m_column);
    const QWidget* dialog = grid->parentWidget();
    return dialog != nullptr ? QRect(dialog->mapToGlobal(r.topLeft()), r.size()) : r;
}
