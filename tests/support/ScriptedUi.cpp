#include "support/ScriptedUi.h"

#include "platform/Dialog.h"

ScriptedUi::ScriptedUi() {
    SetUi(this);
}

ScriptedUi::~ScriptedUi() {
    SetUi(nullptr);
}

int ScriptedUi::MessageBox(CDialog*, const QByteArray& text, const QByteArray& caption, UINT type) {
    m_boxes.push_back(Box{text, caption, type});
    if ((type & 0xF) != MB_YESNO) {
        return IDOK;
    }
    if (m_answers.empty()) {
        return IDNO;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedUi::RunModal(CDialog& dialog) {
    ++m_dialogsRun;
    if (!m_scripts.empty()) {
        DialogScript script = std::move(m_scripts.front());
        m_scripts.pop_front();
        script(dialog);
    }
    if (!dialog.IsEnded()) {
        dialog.EndDialog(IDCANCEL);
    }
}
