// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleInterface>

#include "platform/MonthGridPartAccessible.h"

class MonthGridAccessible;

// A column header of the month grid's table: the weekday, placed over its column.
class MonthGridHeaderAccessible : public MonthGridPartAccessible {
  public:
    MonthGridHeaderAccessible(MonthGridAccessible* table, int column);

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override { return {}; }

  private:
    int m_column;
};
