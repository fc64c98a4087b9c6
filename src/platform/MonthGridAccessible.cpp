// SPDX-License-Identifier: MIT
#include "platform/MonthGridAccessible.h"

#include "platform/MonthGridCellAccessible.h"
#include "platform/MonthGridControl.h"
#include "platform/MonthGridHeaderAccessible.h"

// The cells and headers live as long as the table: Qt owns them once registered, and they go
// with it.
MonthGridAccessible::MonthGridAccessible(MonthGridControl* grid)
    : QAccessibleWidget(grid, QAccessible::Table), m_grid(grid) {
    // The loop index becomes the position in m_cells, and child() and the grid's accessibility
    // events use that same number, so the IDs have to be stored in cell order.
    for (int cell = 0; cell < kGridCells; ++cell) {
        m_cells[static_cast<std::size_t>(cell)] =
            QAccessible::registerAccessibleInterface(new MonthGridCellAccessible(this, cell));
    }
    for (int column = 0; column < kGridColumns; ++column) {
        m_headers[static_cast<std::size_t>(column)] =
            QAccessible::registerAccessibleInterface(new MonthGridHeaderAccessible(this, column));
    }
}

// The table holds IDs, not pointers; deleting by ID also takes the object out of Qt's registry, so
// a later lookup gives null and not a dangling pointer.
MonthGridAccessible::~MonthGridAccessible() {
    for (const QAccessible::Id id : m_cells) {
        QAccessible::deleteAccessibleInterface(id);
    }
    for (const QAccessible::Id id : m_headers) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

// The cast matters: the table interface is a second base class, so its address differs from that
// of the object, and the caller turns the void pointer straight back into that interface.
void* MonthGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* MonthGridAccessible::child(int index) const {
    if (index < 0 || index >= kGridCells) {
        return nullptr;
    }
    return QAccessible::accessibleInterface(m_cells[static_cast<std::size_t>(index)]);
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (QAccessible::accessibleInterface(m_cells[static_cast<std::size_t>(cell)]) == child) {
            return cell;
        }
    }
    return -1;
}

// Takes screen coordinates. A point outside the frames gives null, even when it lies within the
// grid's rectangle.
QAccessibleInterface* MonthGridAccessible::childAt(int x, int y) const {
    const QPoint pos = m_grid->mapFromGlobal(QPoint(x, y));
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (m_grid->FrameRect(cell).contains(pos)) {
            return child(cell);
        }
    }
    return nullptr;
}

// Without the focus MarkedCell() is -1, which child() turns into null.
QAccessibleInterface* MonthGridAccessible::focusChild() const {
    return child(m_grid->MarkedCell());
}

// The last row is not full: row 5, column 1 is cell 36, the last one, while column 2 would be 37
// and gets null from child(). The column check stops row 0, column 7 from passing as cell 7, the
// first of row 1.
QAccessibleInterface* MonthGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kGridColumns) {
        return nullptr;
    }
    return child(row * kGridColumns + column);
}

QString MonthGridAccessible::columnDescription(int column) const {
    return m_grid->ColumnHeader(column);
}

QAccessibleInterface* MonthGridAccessible::ColumnHeader(int column) const {
    if (column < 0 || column >= kGridColumns) {
        return nullptr;
    }
    return QAccessible::accessibleInterface(m_headers[static_cast<std::size_t>(column)]);
}
