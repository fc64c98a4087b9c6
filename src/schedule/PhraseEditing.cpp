// SPDX-License-Identifier: MIT
#include <optional>

#include "core/PhraseFile.h"
#include "core/Text.h"
#include "res/ScheduleInputResource.h"
#include "schedule/ScheduleInputDlg.h"

namespace {

// Said when the phrase file cannot take a change; the application's title is the caption.
QByteArray CannotOpenMessage() {
    return mb(u8"ファイルを開くことが出来ません。");
}

}  // namespace

// The text goes to the end of the open list, after the blank item, and stays there even when
// the file cannot take it. The table, and so every later opening of this run, stays as loaded.
void CScheduleInputDlg::OnAddPhrase() {
    g_newPhraseText = m_scheduleCombo.GetWindowText();
    if (g_newPhraseText.isEmpty()) {
        MessageBox(mb(u8"文字が入力されていません。\n\nキーボードでリストに追加する文字を入力して"
                      u8"下さい。"),
                   mb(u8"入力ミス"), MB_OK);
        return;
    }
    m_scheduleCombo.AddString(g_newPhraseText);
    const std::optional<PhraseSource> appended = AppendPhrase(g_newPhraseText);
    m_phraseSources.push_back(appended.value_or(PhraseSource{}));
    if (!appended) {
        MessageBox(CannotOpenMessage(), {}, MB_OK);
        return;
    }
    MessageBox(mb(u8"リストに追加しました。　　　　　　\n\n次回、本プログラム起動時にリストボック"
                  u8"スに追加されます。"),
               mb(u8"次回起動時追加されてます"), MB_OK);
}

// Deletes the selected item, if any, and takes the one line it came from out of the file; every
// other line stays as it is. Typed text that selects no item deletes nothing. Afterwards the
// last item is selected and shows in the edit field.
void CScheduleInputDlg::OnRemovePhrase() {
    const int selection = m_scheduleCombo.GetCurSel();
    const QByteArray text = m_scheduleCombo.GetWindowText();
    if (text.isEmpty()) {
        MessageBox(mb(u8"文字が選択されていません。\n\n削除する文字をリストから選択して下さい。"),
                   mb(u8"入力ミス"), MB_OK);
        return;
    }
    PhraseSource removed;
    if (selection != CComboBox::kNoItem) {
        m_scheduleCombo.DeleteString(selection);
        removed = m_phraseSources.at(static_cast<std::size_t>(selection));
        m_phraseSources.erase(m_phraseSources.begin() + selection);
    }
    if (!RemovePhrase(removed)) {
        MessageBox(CannotOpenMessage(), {}, MB_OK);
        return;
    }
    m_scheduleCombo.SetCurSel(m_scheduleCombo.GetCount() - 1);
    MessageBox(mb(u8"リストから削除しました。　　　　　　\n\n次回、本プログラム起動時にリストボ"
                  u8"ックスから削除されます。"),
               mb(u8"次回起動時削除されてます"), MB_OK);
}
