// SPDX-License-Identifier: MIT
#include "platform/MonthGridPartAccessible.h"

#include "platform/MonthGridAccessible.h"

// Validity and window are asked of the table itself, so the table must be alive whenever they are
// called.
bool MonthGridPartAccessible::isValid() const {
    return m_table->isValid();
}

QWindow* MonthGridPartAccessible::window() const {
    return m_table->window();
}

QAccessibleInterface* MonthGridPartAccessible::parent() const {
    return m_table;
}
