// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleInterface>

class MonthGridAccessible;

// What a cell and a column header of the month grid's table share: a leaf of the table, valid
// while the table is, in the table's window, with no object of its own and a fixed text.
class MonthGridPartAccessible : public QAccessibleInterface {
  public:
    explicit MonthGridPartAccessible(MonthGridAccessible* table) : m_table(table) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

  protected:
    MonthGridAccessible* Table() const { return m_table; }

  private:
    MonthGridAccessible* m_table;
};
