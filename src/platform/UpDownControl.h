// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

class EditControl;

// Spin arrows attached to the edit before them in the template (the buddy). The up arrow steps
// toward the upper end of the range, without wrapping. Each step writes the position into the buddy
// as a decimal integer. A click on an arrow first gives the buddy the focus, as on Win32, so the
// buddy's focus handler sees the text from before the step.
class UpDownControl : public QWidget, public Control {
    Q_OBJECT
  public:
    UpDownControl(CDialog* dialog, const ControlTemplate& t, EditControl* buddy, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override { return {}; }
    void SetText(const QByteArray&) override {}
    // The up arrow steps toward upper and the down arrow toward lower; upper may be the smaller.
    void SetRange(int lower, int upper) {
        m_minimum = lower;
        m_maximum = upper;
    }

    // What a screen reader says after a step that changed the number.
    void SetStepReading(std::function<QByteArray()> reading) { m_stepReading = std::move(reading); }

    bool TakesArrowKeys() const;
    // One step of the up arrow (up = true) or the down arrow.
    void Step(bool up);

    // What assistive technologies read: the buddy, the range and the number standing there.
    const EditControl* Buddy() const { return m_buddy; }
    int Maximum() const { return m_maximum; }
    int Minimum() const { return m_minimum; }
    int Position() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QByteArray FormatPosition(int value) const;

    std::uint32_t m_style;
    EditControl* m_buddy;
    int m_maximum = 0;  // where the up arrow goes
    int m_minimum = 100;
    int m_position = 0;
    int m_pressedArrow = 0;  // 1 up, -1 down, 0 none
    QTimer m_repeat;
    std::function<QByteArray()> m_stepReading;
};
