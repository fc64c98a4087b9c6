// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

// A titled frame drawn as on Win32: an etched line with the title standing on its
// top edge. It lies over the controls it frames without taking their clicks, and asks its dialog
// for its colours like a static does.
class GroupBoxControl : public QGroupBox, public Control {
    Q_OBJECT
  public:
    GroupBoxControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KeptText m_text;
};
