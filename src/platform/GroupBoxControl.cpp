// SPDX-License-Identifier: MIT
#include "platform/GroupBoxControl.h"

#include <QPainter>

#include "core/Text.h"
#include "platform/Dialog.h"

// Draws the frame and title itself instead of leaving them to the style, with the text kept in
// m_text and its shown form set as the Qt title.
GroupBoxControl::GroupBoxControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QGroupBox(parent), Control(dialog, t.id) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetText(mb(t.text));
}

QByteArray GroupBoxControl::Text() const {
    return m_text.Read(title());
}

void GroupBoxControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setTitle(m_text.Shown());
}

void GroupBoxControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CDC dc(&painter);
    // The default goes in before the request, because the handler may replace it and the title
    // takes whatever colour is left.
    dc.SetTextColor(GetSysColorWindowText());
    HBRUSH brush = Dialog()->SendCtlColor(&dc, Dialog()->GetDlgItem(Id()), CTLCOLOR_STATIC);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    // The two pixels taken off leave room for the shifted light line: in a 100 by 50 box it ends
    // at pixel 99, 49, the last one.
    const QRect frame = rect().adjusted(0, top, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) {
        return;
    }
    constexpr int kTitleIndent = 8;
    const QRect text(kTitleIndent, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    if (brush != nullptr && brush->IsValid()) {
        painter.fillRect(text, brush->ToQColor());
    }
    const COLORREF color = dc.GetTextColor();
    painter.setPen(ToQColor(color));
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, title());
}
