// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

#include "platform/MonthGridPartAccessible.h"

// Presents one grid cell to Qt's accessibility framework as a table cell, a readable text and
// something that can be pressed. A client reaches the last three base classes through
// interface_cast(), so a base added here needs a case there too. The grid has no selection and no
// text cursor, so the functions for those give fixed empty answers and ignore changes.
class MonthGridAccessible;

// One cell of the month grid's table (MonthGridAccessible): its day number as its name, its
// schedule text as its text, the day's reading as its description, and a press action.
class MonthGridCellAccessible : public MonthGridPartAccessible,
                                public QAccessibleTableCellInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleActionInterface {
  public:
    MonthGridCellAccessible(MonthGridAccessible* table, int cell);

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Separate from text(QAccessible::Text) above: this one gives a part of the schedule text, by
    // character offsets.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    // -1 stands for no character, in line with the empty characterRect(): positions of single
    // characters are not offered.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // The one source for the text interface, so that offsets and the character count refer to the
    // same string.
    QString ScheduleText() const;

    // From 0 to kGridCells - 1; also the cell's child index in the table.
    int m_cell;
};
