// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

// A push button; a click is reported to the dialog as a command with the button's ID.
class PushButtonControl : public QPushButton, public Control {
    Q_OBJECT
  public:
    PushButtonControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;

  private:
    KeptText m_text;
};
