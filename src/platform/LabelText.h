// SPDX-License-Identifier: MIT
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/LabelLayouts.h"

class QColor;
class QPainter;
class QWidget;

// How a label's text stands in its rectangle.
struct LabelLook {
    // One line centred from top to bottom (SS_CENTERIMAGE); else lines wrapped at the width.
    bool singleLine = false;
    // Centred from left to right.
    bool centred = false;
    // A wrapped word too long for a line is broken where the line is full, not left to run
    // past the edge.
    bool breaksWords = false;
};

// The text of a label and its layout, as a static control or a grid cell draws it: laid out once
// per change of text, size or font and kept shaped, so that a repaint only draws glyphs. The
// window keeps the layouts of its labels, and a text laid out at this size before is not laid out
// again. Lines are laid out only while they can show: a long text costs its layout once, but no
// glyphs below the label's foot.
class LabelText {
  public:
    const QString& Text() const { return m_text; }
    void SetText(const QString& text);
    // The size or the font changed: the next paint lays the text out again.
    void Invalidate() { m_layoutValid = false; }
    // Draws the text in a rectangle of the size whose top left corner is the painter's origin, in
    // the font of the widget, which is the label or the grid it stands in.
    void Paint(QPainter& painter, const QWidget& widget, QSize size, const LabelLook& look,
               const QColor& color);

  private:
    void PrepareLayout(const QWidget& widget, QSize size, const LabelLook& look);
    void SetLaidOut(const LaidOutText& laidOut);

    QString m_text;
    LaidOutText m_laidOut;
    bool m_layoutValid = false;
    bool m_drawnOnce = false;
    std::optional<QList<QGlyphRun>> m_runs;
};
