#include "schedule/ScheduleInputDlg.h"

#include <cstring>

#include "month/ChangeTracking.h"
#include "platform/Text.h"
#include "res/ScheduleInputResource.h"

QByteArray g_blankItemText;

namespace {

bool IsLeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A blank, tab, line feed, vertical tab, form feed or carriage return.
bool IsSingleByteSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// Cuts the blanks, tabs and line breaks at the end, walking character by character: the second
// byte of a double-byte character is never taken for a blank.
QByteArray TrimRight(const QByteArray& text) {
    qsizetype end = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = IsLeadByte(text.at(at)) && at + 1 < text.size() ? 2 : 1;
        at += length;
        if (length == 2 || !IsSingleByteSpace(text.at(at - 1))) {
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
        std::memcpy(m_phraseWork[slot].data(), text, qstrnlen(text, kPhraseSlotSize - 1));
    }
    CWnd* combo = GetDlgItem(IDC_SCHEDULE_COMBO);
    for (const QByteArray& item : PhraseListItems(m_phraseWork)) {
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.constData()));
    }
    combo->SetWindowText(m_scheduleText);
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_blankItemText.constData()));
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
    g_scheduleModified = kFlagSet;
    g_monthSaved = 0;
    CDialog::OnOK();
}

void CScheduleInputDlg::OnDeleteSchedule() {
    g_monthSaved = 0;
    g_scheduleDeleted = kFlagSet;
    g_scheduleModified = kFlagSet;
    m_scheduleText.clear();
    CDialog::OnOK();
}
