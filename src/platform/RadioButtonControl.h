// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>
#include <vector>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

// An automatic radio button. A click checks it and clears the other buttons of its group (the
// controls from one WS_GROUP mark to the next); setChecked changes this button only, as
// checking a button from the program does on Win32.
class RadioButtonControl : public QRadioButton, public Control {
    Q_OBJECT
  public:
    RadioButtonControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;
    void SetGroup(std::vector<RadioButtonControl*> group) { m_group = std::move(group); }
    // The buttons of its group in template order, this one among them.
    const std::vector<RadioButtonControl*>& Group() const { return m_group; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KeptText m_text;
    std::vector<RadioButtonControl*> m_group;
};
