// SPDX-License-Identifier: MIT
#include "platform/PushButtonControl.h"

#include "core/Text.h"
#include "platform/Dialog.h"

PushButtonControl::PushButtonControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QPushButton(parent), Control(dialog, t.id) {
    // Enter is the dialog's to handle (it clicks the focused button); Qt's own default-button
    // logic stays out of it.
    setAutoDefault(false);
    setDefault((t.style & bs::kDefPushButton) != 0);
    SetText(mb(t.text));
    connect(this, &QPushButton::clicked, this, [this] { Dialog()->SendCommand(Id()); });
}

QByteArray PushButtonControl::Text() const {
    return m_text.Read(text());
}

void PushButtonControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setText(m_text.Shown());
}
