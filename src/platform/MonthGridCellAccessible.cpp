// SPDX-License-Identifier: MIT
#include "platform/MonthGridCellAccessible.h"

#include <QTimer>

#include "core/GridCells.h"
#include "core/Text.h"
#include "platform/MonthGridAccessible.h"
#include "platform/MonthGridControl.h"

// Answers an assistive technology's questions about one cell by asking the grid afresh each time;
// the object keeps its cell number and no copy of a text, rectangle or state. Each answer goes
// through the table to the grid control, so it matches what the grid holds at that moment. The row
// and column come from the cell number alone. A press travels the other way, from doAction()
// through a timer to the grid's PressDay(), the function a mouse click ends in.
MonthGridCellAccessible::MonthGridCellAccessible(MonthGridAccessible* table, int cell)
    : MonthGridPartAccessible(table), m_cell(cell) {}

// Each interface is a separate base class with its own address, so each needs its own cast before
// it becomes a void pointer.
void* MonthGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
    }
}

QString MonthGridCellAccessible::ScheduleText() const {
    return Table()->Grid()->ShownText(m_cell);
}

// A cell's name is its day number, as its label's was; the schedule text is its text, and the
// reading of the whole day its description.
QString MonthGridCellAccessible::text(QAccessible::Text t) const {
    const MonthGridControl* grid = Table()->Grid();
    switch (t) {
        case QAccessible::Name:
            return FromCp932(grid->DayText(m_cell));
        case QAccessible::Description:
            return FromCp932(grid->DayDescription(m_cell));
        default:
            return {};
    }
}

// The frame is in the grid's coordinates; the result has to be in screen coordinates. Only the
// corner is mapped, as the size stays the same.
QRect MonthGridCellAccessible::rect() const {
    const MonthGridControl* grid = Table()->Grid();
    const QRect frame = grid->FrameRect(m_cell);
    return QRect(grid->mapToGlobal(frame.topLeft()), frame.size());
}

QAccessible::State MonthGridCellAccessible::state() const {
    const MonthGridControl* grid = Table()->Grid();
    QAccessible::State s;
    s.invisible = !grid->isVisible();
    // Only a day can carry the keyboard's mark.
    s.focusable = !grid->DayText(m_cell).isEmpty();
    // MarkedCell() is -1 while the grid lacks the focus, so then no cell reports itself focused.
    s.focused = grid->MarkedCell() == m_cell;
    return s;
}

// A missing header gives an empty list, not a list with a null in it.
QList<QAccessibleInterface*> MonthGridCellAccessible::columnHeaderCells() const {
    QAccessibleInterface* header = Table()->ColumnHeader(columnIndex());
    return header != nullptr ? QList<QAccessibleInterface*>{header}
                             : QList<QAccessibleInterface*>{};
}

// Together with rowIndex() this reverses the table's cellAt(): cell 36 is column 36 % 7 = 1 and
// row 36 / 7 = 5.
int MonthGridCellAccessible::columnIndex() const {
    return m_cell % kGridColumns;
}

int MonthGridCellAccessible::rowIndex() const {
    return m_cell / kGridColumns;
}

QAccessibleInterface* MonthGridCellAccessible::table() const {
    return Table();
}

void MonthGridCellAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// A negative end means the end of the text. The start is clamped first because it is the lower
// bound for the end: with 10 characters, (3, -1) gives the last 7, and (8, 5) becomes (8, 8), an
// empty string.
QString MonthGridCellAccessible::text(int startOffset, int endOffset) const {
    const QString shown = ScheduleText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    endOffset = endOffset < 0 ? static_cast<int>(shown.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int MonthGridCellAccessible::characterCount() const {
    return static_cast<int>(ScheduleText().size());
}

QString MonthGridCellAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

// The press may open a modal dialog; the assistive technology's call returns first.
void MonthGridCellAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        MonthGridControl* grid = Table()->Grid();
        // The grid is the timer's context, so the press is dropped if the grid is destroyed first.
        // The lambda copies the cell number and does not capture this object, which may be gone by
        // then.
        QTimer::singleShot(0, grid, [grid, cell = m_cell] { grid->PressDay(cell); });
    }
}
