// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"
#include "platform/LabelText.h"

// A static control: text label, black frame, rule or icon. It paints itself and asks its
// dialog for its colours on every paint. Without the notify style it lets mouse clicks through
// to whatever lies below, as on Win32; with it, a click anywhere on its
// rectangle (text or none) is reported to the dialog.
class StaticControl : public QLabel, public Control {
    Q_OBJECT
  public:
    StaticControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;
    bool ReportsClicks() const { return (m_style & ss::kNotify) != 0; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::uint32_t m_style;
    KeptText m_text;
    bool m_pressed = false;
    LabelText m_label;
};
