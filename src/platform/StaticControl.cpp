// SPDX-License-Identifier: MIT
#include "platform/StaticControl.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "core/Text.h"
#include "platform/Dialog.h"
#include "platform/DialogWindow.h"
#include "platform/PrefixMarks.h"
#include "platform/WinApp.h"

namespace {

// No more characters than this can show in the rectangle: none is narrower than a pixel, and a
// wrapped line breaks at the latest where the width is full. One line more is kept, so that the
// last shown line breaks where it would with the whole text. Laying out only these keeps a label
// with a text of any length as quick to paint as one that fits.
QString VisiblePart(const QString& text, const QRect& rect, const QFontMetrics& metrics) {
    const qsizetype lines = rect.height() / std::max(1, metrics.lineSpacing()) + 2;
    const qsizetype limit = (static_cast<qsizetype>(rect.width()) + 1) * lines;
    return text.size() <= limit ? text : text.left(limit);
}

// The one-pixel edges of the rectangle, the top and left in one colour, then the bottom and right
// in the other: the pixels of four outlined lines, filled without the line stroker.
void FillEdges(QPainter& painter, const QRect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

}  // namespace

StaticControl::StaticControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QLabel(parent), Control(dialog, t.id), m_style(t.style) {
    if ((m_style & ss::kNotify) == 0) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    SetText(mb(t.text));
}

QByteArray StaticControl::Text() const {
    return m_text.Read(m_text.Shown());
}

void StaticControl::SetText(const QByteArray& bytes) {
    // No label of a dialog shows more than a few hundred characters; a text of any length
    // costs no more than this to show, and reads back whole.
    constexpr qsizetype kShownBytes = 64 * 1024;
    m_text.SetShowingPrefix(bytes, kShownBytes);
    // QLabel keeps the text for assistive technologies; the painting is ours.
    setText((m_style & ss::kNoPrefix) != 0 ? m_text.Shown() : WithoutPrefixMarks(m_text.Shown()));
    m_layoutValid = false;
    update();
    if (ReportsClicks()) {
        Dialog()->AccessibleTextsChanged();
    }
}

void StaticControl::resizeEvent(QResizeEvent* event) {
    m_layoutValid = false;
    QLabel::resizeEvent(event);
}

void StaticControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_layoutValid = false;
    }
    QLabel::changeEvent(event);
}

// The text is laid out once per change of text, size or font and kept shaped, so that a repaint
// only draws glyphs; the window keeps the layouts of its labels, and a text it has laid out
// at this size before is not laid out again. Lines are laid out only while they can show: a long
// text costs its layout once, but no glyphs below the label's foot.
void StaticControl::PrepareLayout() {
    const bool singleLine = (m_style & ss::kCenterImage) != 0;
    QString shown = VisiblePart(text(), rect(), fontMetrics());
    shown.replace(u'\n', QChar::LineSeparator);
    // A single line is centred by the painting; wrapped lines are aligned by the layout.
    const Qt::Alignment alignment =
        (m_style & ss::kCenter) != 0 && !singleLine ? Qt::AlignHCenter : Qt::AlignLeft;
    auto* window = qobject_cast<DialogWindow*>(this->window());
    const LabelLayoutKey key{shown, font(), size(), static_cast<int>(alignment), !singleLine};
    if (const LaidOutText* kept = window != nullptr ? window->Layouts().Find(key) : nullptr) {
        SetLaidOut(*kept);
        return;
    }
    SetLaidOut(LayOutLabelText(shown, font(), size(), alignment, !singleLine));
    if (window != nullptr) {
        window->Layouts().Keep(key, m_laidOut);
    }
}

void StaticControl::SetLaidOut(const LaidOutText& laidOut) {
    m_laidOut = laidOut;
    m_layoutValid = true;
    m_drawnOnce = false;
    m_runs.reset();
}

void StaticControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    if ((m_style & ss::kBlackFrame) != 0) {
        FillEdges(painter, r, Qt::black, Qt::black);
        return;
    }
    if ((m_style & ss::kIcon) != 0) {
        CDC dc(&painter);
        dc.DrawIcon(0, 0, AfxGetApp()->LoadIcon(kApplicationIconId));
        return;
    }
    CDC dc(&painter);
    dc.SetTextColor(GetSysColorWindowText());
    HBRUSH brush = Dialog()->SendCtlColor(&dc, Dialog()->GetDlgItem(Id()), CTLCOLOR_STATIC);
    // An opaque text background covers the whole label: the brush beneath it would never show.
    if (dc.GetBkMode() == OPAQUE && !text().isEmpty()) {
        painter.fillRect(r, ToQColor(dc.GetBkColor()));
    } else if (brush != nullptr && brush->IsValid()) {
        painter.fillRect(r, brush->ToQColor());
    }
    PaintText(painter, dc.GetTextColor());
    if ((m_style & ss::kSunken) != 0 || (m_style & ws::kBorder) != 0) {
        FillEdges(
            painter, r, palette().color(QPalette::Dark),
            (m_style & ws::kBorder) != 0 ? QColor(Qt::black) : palette().color(QPalette::Light));
    }
    // Labels never take the focus from a click or Tab; only the keyboard's way into the day
    // grid gives it to them, and they then show the desktop's focus mark.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Styles draw the mark only for a focus the keyboard moved, which this always is.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void StaticControl::PaintText(QPainter& painter, COLORREF textColor) {
    if (text().isEmpty()) {
        return;
    }
    if (!m_layoutValid) {
        PrepareLayout();
    }
    QPointF origin(0, 0);
    if ((m_style & ss::kCenterImage) != 0) {
        const QSizeF size = m_laidOut.size;
        origin.setY((height() - size.height()) / 2);
        if ((m_style & ss::kCenter) != 0) {
            origin.setX((width() - size.width()) / 2);
        }
    }
    painter.setPen(ToQColor(textColor));
    // A new wrapped layout is drawn as it stands. Painted again, it is drawn from glyph runs made
    // from it once, one run per font: a text shown once (a month walked through) costs no
    // conversion, and a text painted on and on draws in a call or two. A centred line, whose
    // origin falls between pixels, draws a little differently as a layout; it is always drawn from
    // its glyph runs, so that every paint gives the same pixels.
    if (!m_runs && (m_drawnOnce || (m_style & ss::kCenterImage) != 0)) {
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

void StaticControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void StaticControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            Dialog()->SendCommand(Id());
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
