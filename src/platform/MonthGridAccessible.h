// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <array>

#include "core/GridCells.h"

class MonthGridControl;

// The month grid to assistive technologies: a table of 6 rows × 7 columns whose column headers
// are the weekdays, with one cell for each of the 37 grid cells (the table's children, in cell
// order), placed at the cell's frame. A cell's name is its day number, its text (the text
// interface) the schedule text drawn in it, its description the day's full reading; it can be
// pressed as its day number is clicked, and holds the focus while the keyboard's mark is on it.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit MonthGridAccessible(MonthGridControl* grid);
    ~MonthGridAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override { return kGridCells; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    int columnCount() const override { return kGridColumns; }
    QString rowDescription(int) const override { return {}; }
    int rowCount() const override { return kRows; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    MonthGridControl* Grid() const { return m_grid; }
    QAccessibleInterface* ColumnHeader(int column) const;

  private:
    static constexpr int kRows = (kGridCells + kGridColumns - 1) / kGridColumns;

    MonthGridControl* m_grid;
    std::array<QAccessible::Id, kGridCells> m_cells{};
    std::array<QAccessible::Id, kGridColumns> m_headers{};
};
