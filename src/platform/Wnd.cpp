// SPDX-License-Identifier: MIT
#include "platform/Wnd.h"

#include <QWidget>

#include "core/Text.h"
#include "platform/Control.h"
#include "platform/DialogTemplate.h"

int CWnd::GetDlgCtrlID() const {
    return m_control != nullptr ? m_control->Id() : kNoId;
}

QByteArray CWnd::GetWindowText() const {
    return m_control != nullptr ? m_control->Text() : QByteArray();
}

void CWnd::SetWindowText(const QByteArray& text) {
    if (m_control != nullptr) {
        m_control->SetText(text);
    }
}

void CWnd::SetFocus() {
    if (m_control == nullptr) {
        return;
    }
    QWidget* widget = m_control->Widget();
    const bool hadFocus = widget->hasFocus();
    widget->setFocus(Qt::OtherFocusReason);
    // Qt gives the focus only once the window is shown and active; the handler must still run
    // before this returns, as it does on Win32.
    if (!hadFocus && !widget->hasFocus()) {
        m_control->ReportFocus();
    }
}

void CWnd::SetFont(const CFont* font, BOOL redraw) {
    if (m_control == nullptr || font == nullptr) {
        return;
    }
    m_control->Widget()->setFont(font->Font());
    if (redraw != FALSE) {
        m_control->Widget()->update();
    }
}

// Every month laid out sets the day numbers' tips, mostly to the empty tip they have: an
// unchanged tip costs no conversion and no change event.
void CWnd::SetToolTipText(const QByteArray& text) {
    if (m_control == nullptr) {
        return;
    }
    QWidget* widget = m_control->Widget();
    if (text.isEmpty() && widget->toolTip().isEmpty()) {
        return;
    }
    widget->setToolTip(FromCp932(text));
}

// A control made of several widgets (a combo box's edit field, a month calendar's table) is
// read by the widget that takes the focus, so each of those is named too.
void CWnd::SetAccessibleName(const QByteArray& name) {
    if (m_control == nullptr) {
        return;
    }
    QWidget* widget = m_control->Widget();
    const QString shown = FromCp932(name);
    widget->setAccessibleName(shown);
    for (QWidget* part : widget->findChildren<QWidget*>()) {
        if (part->focusPolicy() != Qt::NoFocus && part->accessibleName().isEmpty()) {
            part->setAccessibleName(shown);
        }
    }
}

QWidget* CWnd::Widget() const {
    return m_control != nullptr ? m_control->Widget() : nullptr;
}
