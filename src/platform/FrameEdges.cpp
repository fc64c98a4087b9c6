// SPDX-License-Identifier: MIT
#include "platform/FrameEdges.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

void FillEdges(QPainter& painter, const QRect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void DrawFocusMark(QPainter& painter, const QWidget& widget, const QRect& r) {
    QStyleOptionFocusRect focus;
    focus.initFrom(&widget);
    // Styles draw the mark only for a focus the keyboard moved, which this always is.
    focus.state |= QStyle::State_KeyboardFocusChange;
    // Drawn from the rectangle's own corner: the mark's rounded corners are smoothed a little
    // differently at other origins.
    focus.rect = QRect(QPoint(0, 0), r.size());
    painter.save();
    painter.translate(r.topLeft());
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget);
    painter.restore();
}
