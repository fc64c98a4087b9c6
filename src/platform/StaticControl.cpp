#include "platform/StaticControl.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/Dialog.h"
#include "platform/Text.h"
#include "platform/WinApp.h"

namespace {

// The text as the original platform shows it: "&&" stands for "&", a single "&" marks the
// next character and is not shown.
QString WithoutPrefixMarks(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += text.at(i);
    }
    return shown;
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
    m_text.Set(bytes);
    // QLabel keeps the text for assistive technologies; the painting is ours.
    setText((m_style & ss::kNoPrefix) != 0 ? m_text.Shown() : WithoutPrefixMarks(m_text.Shown()));
    update();
}

void StaticControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    if ((m_style & ss::kBlackFrame) != 0) {
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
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
    if (brush != nullptr && brush->IsValid()) {
        painter.fillRect(r, brush->ToQColor());
    }
    if (dc.GetBkMode() == OPAQUE && !text().isEmpty()) {
        painter.fillRect(r, QColor(GetRValue(dc.GetBkColor()), GetGValue(dc.GetBkColor()),
                                   GetBValue(dc.GetBkColor())));
    }
    PaintText(painter, dc.GetTextColor());
    if ((m_style & ss::kSunken) != 0 || (m_style & ws::kBorder) != 0) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen((m_style & ws::kBorder) != 0 ? Qt::black : palette().color(QPalette::Light));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

void StaticControl::PaintText(QPainter& painter, COLORREF textColor) {
    if (text().isEmpty()) {
        return;
    }
    int flags = Qt::TextWordWrap;
    if ((m_style & ss::kCenterImage) != 0) {
        flags = Qt::AlignVCenter | Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
    }
    flags |= (m_style & ss::kCenter) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.setPen(QColor(GetRValue(textColor), GetGValue(textColor), GetBValue(textColor)));
    painter.setFont(font());
    painter.drawText(rect(), flags, text());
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
