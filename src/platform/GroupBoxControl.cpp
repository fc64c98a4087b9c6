#include "platform/GroupBoxControl.h"

#include "platform/Text.h"

GroupBoxControl::GroupBoxControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QGroupBox(parent), Control(dialog, t.id) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetText(mb(t.text));
}

QByteArray GroupBoxControl::Text() const {
    return m_text.Read(title());
}

void GroupBoxControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setTitle(m_text.Shown());
}
