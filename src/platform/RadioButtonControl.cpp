// SPDX-License-Identifier: MIT
#include "platform/RadioButtonControl.h"

#include <QKeyEvent>

#include <algorithm>

#include "core/Text.h"
#include "platform/Dialog.h"

// Keeps a group exclusive by hand: a click, or an arrow key by way of click(), sets the checks
// across m_group, then sends the button's command.
RadioButtonControl::RadioButtonControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QRadioButton(parent), Control(dialog, t.id) {
    // Qt's own exclusivity would work across the buttons of one parent, whatever their group.
    setAutoExclusive(false);
    SetText(mb(t.text));
    connect(this, &QRadioButton::clicked, this, [this] {
        // A click on a checked button unchecks it first; this loop checks it again before the
        // dialog hears.
        for (RadioButtonControl* other : m_group) {
            other->setChecked(other == this);
        }
        Dialog()->SendCommand(Id());
    });
}

// The arrow keys move to the previous or next button of the group and choose it, as a click
// would.
void RadioButtonControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const auto at = std::find(m_group.begin(), m_group.end(), this);
    if ((!back && !forward) || at == m_group.end() || event->modifiers() != Qt::NoModifier) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(m_group.size());
    // Going back adds count - 1 to avoid a negative remainder: from index 0 of 3, (0 + 2) % 3 = 2.
    const std::ptrdiff_t index = ((at - m_group.begin()) + (back ? count - 1 : 1)) % count;
    RadioButtonControl* next = m_group[static_cast<std::size_t>(index)];
    next->setFocus(Qt::TabFocusReason);
    next->click();
}

QByteArray RadioButtonControl::Text() const {
    return m_text.Read(text());
}

void RadioButtonControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setText(m_text.Shown());
}
