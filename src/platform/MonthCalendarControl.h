// SPDX-License-Identifier: MIT
#pragma once

#include <QCalendarWidget>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

// A month calendar in the Japanese locale, Sunday first, without week numbers, opening at
// today's month and browsable by the user.
class MonthCalendarControl : public QCalendarWidget, public Control {
    Q_OBJECT
  public:
    MonthCalendarControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;

  private:
    void ShowYearBeforeMonth();

    KeptText m_text;
};
