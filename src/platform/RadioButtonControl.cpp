#include "platform/RadioButtonControl.h"

#include "core/Text.h"
#include "platform/Dialog.h"

RadioButtonControl::RadioButtonControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QRadioButton(parent), Control(dialog, t.id) {
    setAutoExclusive(false);
    SetText(mb(t.text));
    connect(this, &QRadioButton::clicked, this, [this] {
        for (RadioButtonControl* other : m_group) {
            other->setChecked(other == this);
        }
        Dialog()->SendCommand(Id());
    });
}

QByteArray RadioButtonControl::Text() const {
    return m_text.Read(text());
}

void RadioButtonControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setText(m_text.Shown());
}

LRESULT RadioButtonControl::Message(UINT message, WPARAM wParam, LPARAM) {
    if (message == BM_GETCHECK) {
        return isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    if (message == BM_SETCHECK) {
        setChecked(wParam == static_cast<WPARAM>(BST_CHECKED));
    }
    return 0;
}
