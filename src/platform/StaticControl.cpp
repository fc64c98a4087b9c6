// SPDX-License-Identifier: MIT
#include "platform/StaticControl.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/Text.h"
#include "platform/Dialog.h"
#include "platform/FrameEdges.h"
#include "platform/PrefixMarks.h"
#include "platform/WinApp.h"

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
    m_label.SetText(text());
    update();
}

void StaticControl::resizeEvent(QResizeEvent* event) {
    m_label.Invalidate();
    QLabel::resizeEvent(event);
}

void StaticControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_label.Invalidate();
    }
    QLabel::changeEvent(event);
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
    const LabelLook look{(m_style & ss::kCenterImage) != 0, (m_style & ss::kCenter) != 0};
    m_label.Paint(painter, *this, size(), look, ToQColor(dc.GetTextColor()));
    if ((m_style & ss::kSunken) != 0 || (m_style & ws::kBorder) != 0) {
        FillEdges(
            painter, r, palette().color(QPalette::Dark),
            (m_style & ws::kBorder) != 0 ? QColor(Qt::black) : palette().color(QPalette::Light));
    }
    // Labels never take the focus from a click or Tab; only the keyboard's way into the day
    // grid gives it to them, and they then show the desktop's focus mark.
    if (hasFocus()) {
        DrawFocusMark(painter, *this, r);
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
