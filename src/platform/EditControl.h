// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

class Cp932Validator;
class UpDownControl;

// A single-line edit. Gaining the focus reports EN_SETFOCUS to the dialog; Up and Down step
// an attached up-down control.
class EditControl : public QLineEdit, public Control {
    Q_OBJECT
  public:
    EditControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;
    void ReportFocus() override;
    void AttachUpDown(UpDownControl* upDown) { m_upDown = upDown; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KeptText m_text;
    Cp932Validator* m_validator;
    UpDownControl* m_upDown = nullptr;
};
