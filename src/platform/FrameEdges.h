// SPDX-License-Identifier: MIT
#pragma once

class QColor;
class QPainter;
class QRect;
class QWidget;

// The one-pixel edges of the rectangle, the top and left in one colour, then the bottom and right
// in the other: the pixels of four outlined lines, filled without the line stroker.
void FillEdges(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

// The desktop's focus mark around the rectangle of the widget, as styles draw it for a focus the
// keyboard moved.
void DrawFocusMark(QPainter& painter, const QWidget& widget, const QRect& r);
