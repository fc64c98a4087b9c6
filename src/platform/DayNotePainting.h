// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// Draws a short note of a day (its 六曜) on its day number's line: at the line's right, in the
// day number's colour, in type smaller than the painter's font (the day number's), vertically
// centred. Nothing is drawn outside the line, so it never reaches the schedule text below it; a
// line too narrow for the whole note shows what fits at its right.
void PaintDayNote(QPainter& painter, const QRect& dayNumberLine, const QColor& color,
                  const QString& note);
