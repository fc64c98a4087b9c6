// SPDX-License-Identifier: MIT
#include "schedule/ScheduleInputDlg.h"

#include <cstring>

#include "core/CharClass.h"
#include "core/Text.h"
#include "res/ScheduleInputResource.h"

QByteArray g_blankItemText;

namespace {

// Cuts the blanks, tabs and line breaks at the end, walking character by character: the second
// byte of a double-byte character is never taken for a blank.
QByteArray TrimRight(const QByteArray& text) {
    qsizetype end = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = IsCp932LeadByte(text.at(at)) && at + 1 < text.size() ? 2 : 1;
        at += length;
        if (length == 2 || !IsCSpace(text.at(at - 1))) {
            end = at;
        }
    }
    return text.left(end);
}

}  // namespace

// Close (button 2), Esc and the close box have no entry: they cancel and change nothing.
const MessageEntry<CScheduleInputDlg> CScheduleInputDlg::kMessageMap[] = {
    msg::Clicked(IDOK, &CScheduleInputDlg::OnRegister),
    msg::Clicked(IDC_DELETE_SCHEDULE_BUTTON, &CScheduleInputDlg::OnDeleteSchedule),
    msg::Clicked(IDC_ADD_PHRASE_BUTTON, &CScheduleInputDlg::OnAddPhrase),
    msg::Clicked(IDC_REMOVE_PHRASE_BUTTON, &CScheduleInputDlg::OnRemovePhrase),
};

CScheduleInputDlg::CScheduleInputDlg(CDialog* parent) : CDialog(kScheduleInputTemplate, parent) {}

void CScheduleInputDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHEDULE_COMBO, m_scheduleCombo);
}

bool CScheduleInputDlg::OnMessage(Message& message) {
    return Dispatch<CScheduleInputDlg>(*this, kMessageMap, message);
}

// Every opening starts again from the table as loaded at start-up. The edit field shows the
// cell's text before the blank item goes in last.
BOOL CScheduleInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    for (std::size_t slot = 0; slot < m_phraseWork.size(); ++slot) {
        m_phraseWork[slot].fill('\0');
        const char* text = g_phraseTable[slot].data();
        std::memcpy(m_phraseWork[slot].data(), text, qstrnlen(text, kPhrasePieceBytes));
    }
    for (const QByteArray& item : PhraseListItems(m_phraseWork)) {
        m_scheduleCombo.AddString(item);
    }
    m_phraseSources = PhraseListSources(m_phraseWork, g_phraseSources);
    m_scheduleCombo.SetWindowText(m_scheduleText);
    m_scheduleCombo.AddString(g_blankItemText);
    m_phraseSources.emplace_back();
    SetDlgItemText(IDC_DAY_NUMBER_LABEL, m_dayText);
    // Named after the group it stands in; screen readers read no name from an edit field.
    GetDlgItem(IDC_SCHEDULE_COMBO)->SetAccessibleName(mb(u8"予定入力"));
    return TRUE;
}

void CScheduleInputDlg::OnRegister() {
    const QByteArray text = TrimRight(GetDlgItemText(IDC_SCHEDULE_COMBO));
    if (text.isEmpty()) {
        MessageBox(
            mb(u8"予定が入力されていません。\n\nリストから選ぶかキーボードで入力して下さい。"),
            mb(u8"入力ミス"), MB_OK);
        return;
    }
    m_scheduleText = text;
    CDialog::OnOK();
}

void CScheduleInputDlg::OnDeleteSchedule() {
    m_scheduleText.clear();
    CDialog::OnOK();
}
