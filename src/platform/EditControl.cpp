// SPDX-License-Identifier: MIT
#include "platform/EditControl.h"

#include <QKeyEvent>

#include "platform/Cp932Validator.h"
#include "platform/Dialog.h"
#include "platform/UpDownControl.h"

EditControl::EditControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QLineEdit(parent), Control(dialog, t.id), m_validator(new Cp932Validator(this)) {
    setAlignment((t.style & es::kCenter) != 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    setFrame((t.style & ws::kBorder) != 0);
    setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, m_validator, &Cp932Validator::SetCurrent);
}

QByteArray EditControl::Text() const {
    return m_text.Read(text());
}

void EditControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    // The validator judges edits against the text as set, so it learns the text first.
    m_validator->SetCurrent(m_text.Shown());
    setText(m_text.Shown());
}

// A popup menu (the edit's own, or the window menu) that closes hands the focus back to an edit
// that never lost it: on Win32 that is no EN_SETFOCUS. A message box or dialog that closes, or
// the window activated again, is.
void EditControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        ReportFocus();
    }
}

void EditControl::ReportFocus() {
    ::Message m(Msg::SetFocus, Id());
    Dialog()->Send(m);
}

void EditControl::keyPressEvent(QKeyEvent* event) {
    if (m_upDown != nullptr && m_upDown->TakesArrowKeys() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_upDown->Step(event->key() == Qt::Key_Up);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
