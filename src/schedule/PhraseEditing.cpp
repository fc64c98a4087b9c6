#include <optional>

#include "platform/Text.h"
#include "res/ScheduleInputResource.h"
#include "schedule/PhraseFile.h"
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
    CWnd* combo = GetDlgItem(IDC_SCHEDULE_COMBO);
    g_newPhraseText = combo->GetWindowText();
    if (g_newPhraseText.isEmpty()) {
        MessageBox(mb(u8"文字が入力されていません。\n\nキーボードでリストに追加する文字を入力して"
                      u8"下さい。"),
                   mb(u8"入力ミス"), MB_OK);
        return;
    }
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_newPhraseText.constData()));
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
    CWnd* combo = GetDlgItem(IDC_SCHEDULE_COMBO);
    const LRESULT selection = combo->SendMessage(CB_GETCURSEL);
    const QByteArray text = combo->GetWindowText();
    if (text.isEmpty()) {
        MessageBox(mb(u8"文字が選択されていません。\n\n削除する文字をリストから選択して下さい。"),
                   mb(u8"入力ミス"), MB_OK);
        return;
    }
    PhraseSource removed;
    if (selection != CB_ERR) {
        combo->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(selection));
        removed = m_phraseSources.at(static_cast<std::size_t>(selection));
        m_phraseSources.erase(m_phraseSources.begin() + selection);
    }
    if (!RemovePhrase(removed)) {
        MessageBox(CannotOpenMessage(), {}, MB_OK);
        return;
    }
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(combo->SendMessage(CB_GETCOUNT) - 1));
    MessageBox(mb(u8"リストから削除しました。　　　　　　\n\n次回、本プログラム起動時にリストボ"
                  u8"ックスから削除されます。"),
               mb(u8"次回起動時削除されてます"), MB_OK);
}
