#pragma once

#include <QGroupBox>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

// A titled frame. It lies over the controls it frames without taking their clicks.
class GroupBoxControl : public QGroupBox, public Control {
    Q_OBJECT
  public:
    GroupBoxControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;

  private:
    KeptText m_text;
};
