// SPDX-License-Identifier: MIT
#include "support/ScriptedUi.h"

#include "app/CalendarApp.h"
#include "platform/Dialog.h"

// Tests queue answers and scripts before the action that needs them, and the two overrides below
// take them oldest first: a Yes/No box uses up one answer, a modal run one script.
ScriptedUi::ScriptedUi() {
    // The application object lives in the library; naming it here links it into every test of
    // a window, in every build type.
    if (AfxGetApp() != &theApp) {
        qFatal("the application object is not the program's");
    }
    SetUi(this);
}

ScriptedUi::~ScriptedUi() {
    SetUi(nullptr);
}

QByteArrayList ScriptedUi::BoxTexts() const {
    QByteArrayList texts;
    for (const Box& box : m_boxes) {
        texts += box.text;
    }
    return texts;
}

int ScriptedUi::Box::DefaultAnswer() const {
    // The button set is a number in the low four bits, not a flag, hence the mask; the default
    // button is a separate bit.
    if ((type & 0xF) != MB_YESNO) {
        return IDOK;
    }
    return (type & MB_DEFBUTTON2) != 0 ? IDNO : IDYES;
}

int ScriptedUi::MessageBox(CDialog*, const QByteArray& text, const QByteArray& caption, UINT type) {
    m_boxes.push_back(Box{text, caption, type});
    // Other boxes use up no answer, so a queued one waits for the next Yes/No box.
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
    // A dialog the script has ended itself keeps its result.
    if (!dialog.IsEnded()) {
        dialog.EndDialog(IDCANCEL);
    }
}
