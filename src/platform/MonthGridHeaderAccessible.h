// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleInterface>

class MonthGridAccessible;

// A column header of the month grid's table: the weekday, placed over its column.
class MonthGridHeaderAccessible : public QAccessibleInterface {
  public:
    MonthGridHeaderAccessible(MonthGridAccessible* table, int column);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override { return {}; }

  private:
    MonthGridAccessible* m_table;
    int m_column;
};
