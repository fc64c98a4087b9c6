// SPDX-License-Identifier: MIT
#include "platform/LabelText.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "platform/DialogWindow.h"

namespace {

// No more characters than this can show in the rectangle: none is narrower than a pixel, and a
// wrapped line breaks at the latest where the width is full. One line more is kept, so that the
// last shown line breaks where it would with the whole text. Laying out only these keeps a label
// with a text of any length as quick to paint as one that fits.
QString VisiblePart(const QString& text, QSize size, const QFontMetrics& metrics) {
    const qsizetype lines = size.height() / std::max(1, metrics.lineSpacing()) + 2;
    const qsizetype limit = (static_cast<qsizetype>(size.width()) + 1) * lines;
    return text.size() <= limit ? text : text.left(limit);
}

}  // namespace

void LabelText::SetText(const QString& text) {
    m_text = text;
    m_layoutValid = false;
}

void LabelText::PrepareLayout(const QWidget& widget, QSize size, const LabelLook& look) {
    QString shown = VisiblePart(m_text, size, widget.fontMetrics());
    shown.replace(u'\n', QChar::LineSeparator);
    // A single line is centred by the painting; wrapped lines are aligned by the layout.
    const Qt::Alignment alignment =
        look.centred && !look.singleLine ? Qt::AlignHCenter : Qt::AlignLeft;
    auto* window = qobject_cast<DialogWindow*>(widget.window());
    const LabelLayoutKey key{
        shown,           widget.font(), size, static_cast<int>(alignment), !look.singleLine,
        look.breaksWords};
    if (const LaidOutText* kept = window != nullptr ? window->Layouts().Find(key) : nullptr) {
        SetLaidOut(*kept);
        return;
    }
    SetLaidOut(
        LayOutLabelText(shown, widget.font(), size, alignment, !look.singleLine, look.breaksWords));
    if (window != nullptr) {
        window->Layouts().Keep(key, m_laidOut);
    }
}

void LabelText::SetLaidOut(const LaidOutText& laidOut) {
    m_laidOut = laidOut;
    m_layoutValid = true;
    m_drawnOnce = false;
    m_runs.reset();
}

void LabelText::Paint(QPainter& painter, const QWidget& widget, QSize size, const LabelLook& look,
                      const QColor& color) {
    if (m_text.isEmpty()) {
        return;
    }
    if (!m_layoutValid) {
        PrepareLayout(widget, size, look);
    }
    QPointF origin(0, 0);
    if (look.singleLine) {
        const QSizeF laidOut = m_laidOut.size;
        origin.setY((size.height() - laidOut.height()) / 2);
        if (look.centred) {
            origin.setX((size.width() - laidOut.width()) / 2);
        }
    }
    painter.setPen(color);
    // A new wrapped layout is drawn as it stands. Painted again, it is drawn from glyph runs made
    // from it once, one run per font: a text shown once (a month walked through) costs no
    // conversion, and a text painted on and on draws in a call or two. A centred line, whose
    // origin falls between pixels, draws a little differently as a layout; it is always drawn from
    // its glyph runs, so that every paint gives the same pixels.
    if (!m_runs && (m_drawnOnce || look.singleLine)) {
        m_runs = m_laidOut.lines->glyphRuns();
    }
    if (m_runs) {
        for (const QGlyphRun& run : *m_runs) {
            painter.drawGlyphRun(origin, run);
        }
    } else {
        m_laidOut.lines->draw(&painter, origin);
        m_drawnOnce = true;
    }
}
