/*
 * Decides whether a day click, a save, a confirm or closing the window may go on, from global
 * marks and remembered texts of the year and month edits. Day clicks and saves compare the edits
 * with the base texts, which AcceptConfirm renews; a mismatch sends the user to the confirm
 * button. The confirm and the close look at unsaved schedule changes instead. MarkMonthSaved
 * clears those, so it may run only after the month file is written.
 */
#include "month/ChangeTracking.h"

#include "app/CalendarDlg.h"
#include "month/RecoveryKeeping.h"
#include "platform/Text.h"
#include "res/CalendarResource.h"

int g_scheduleModified = 0;
int g_scheduleDeleted = 0;
int g_monthSaved = 0;
int g_justConfirmed = 0;
// Set when a day click is refused over changed edits. From then on clicks and saves are refused
// without comparing texts, so typing the old month back is not enough: a confirm has to clear it.
int g_confirmPending = 0;
int g_editTouched = 0;
// The base texts are what the edits are compared with; the edited texts further down are those of
// the last accepted day click, which a refused confirm puts back.
QByteArray g_baseYearText;
QByteArray g_baseMonthText;
QByteArray g_editedYearText;
QByteArray g_editedMonthText;

void ResetChangeTracking() {
    g_scheduleModified = 0;
    g_scheduleDeleted = 0;
    g_monthSaved = 0;
    g_justConfirmed = 0;
    g_confirmPending = 0;
    g_editTouched = 0;
    g_baseYearText.clear();
    g_baseMonthText.clear();
    g_editedYearText.clear();
    g_editedMonthText.clear();
}

namespace {

QByteArray ConfirmFirstText() {
    return mb(u8"年月を変更した場合は\n\n年月確定ボタンを押して下さい。");
}

QByteArray CautionCaption() {
    return mb(u8"注意");
}

void RestoreEdits(CDialog& wnd, const QByteArray& month, const QByteArray& year) {
    wnd.SetDlgItemText(IDC_MONTH_EDIT, month);
    wnd.SetDlgItemText(IDC_YEAR_EDIT, year);
}

}  // namespace

bool AcceptDayClick(CDialog& wnd) {
    if (g_confirmPending == kMarkSet) {
        wnd.MessageBox(ConfirmFirstText(), CautionCaption(), MB_OK);
        return false;
    }
    const QByteArray month = wnd.GetDlgItemText(IDC_MONTH_EDIT);
    const QByteArray year = wnd.GetDlgItemText(IDC_YEAR_EDIT);
    // A click right after a confirm skips the comparison. Otherwise the edits must be both touched
    // and different; the comparison is of text, so "5" and "05" count as different.
    if (g_justConfirmed == 0 && g_editTouched == kMarkSet &&
        (month != g_baseMonthText || year != g_baseYearText)) {
        wnd.MessageBox(ConfirmFirstText(), CautionCaption(), MB_OK);
        g_confirmPending = kMarkSet;
        return false;
    }
    g_justConfirmed = 0;
    g_editTouched = 0;
    g_editedMonthText = wnd.GetDlgItemText(IDC_MONTH_EDIT);
    g_editedYearText = wnd.GetDlgItemText(IDC_YEAR_EDIT);
    return true;
}

bool AcceptSave(CDialog& wnd) {
    if (g_confirmPending == kMarkSet) {
        wnd.MessageBox(ConfirmFirstText(), CautionCaption(), MB_OK);
        return false;
    }
    const QByteArray month = wnd.GetDlgItemText(IDC_MONTH_EDIT);
    const QByteArray year = wnd.GetDlgItemText(IDC_YEAR_EDIT);
    // Unlike a day click, a refused save puts both edits back and leaves g_confirmPending alone,
    // so saving again can succeed without a confirm. The month is checked first, so one message
    // appears even if both were changed.
    if (g_justConfirmed == 0 && g_editTouched == kMarkSet) {
        if (month != g_baseMonthText) {
            wnd.MessageBox(mb(u8"月を変更した場合は\n\n年月確定ボタンを押して下さい。"),
                           CautionCaption(), MB_OK);
            RestoreEdits(wnd, g_baseMonthText, g_baseYearText);
            return false;
        }
        if (year != g_baseYearText) {
            wnd.MessageBox(mb(u8"年を変更した場合は\n\n年月確定ボタンを押して下さい。"),
                           CautionCaption(), MB_OK);
            RestoreEdits(wnd, g_baseMonthText, g_baseYearText);
            return false;
        }
    }
    g_justConfirmed = 0;
    g_editTouched = 0;
    return true;
}

void MarkMonthSaved() {
    g_scheduleModified = 0;
    g_scheduleDeleted = 0;
    g_monthSaved = kFlagSet;
}

bool AcceptConfirm(CDialog& wnd) {
    // Set before the check for unsaved changes, so even a refused confirm ends the waiting state
    // and lets the next click or save skip the comparison.
    g_justConfirmed = kMarkSet;
    g_confirmPending = 0;
    const QByteArray month = wnd.GetDlgItemText(IDC_MONTH_EDIT);
    const QByteArray year = wnd.GetDlgItemText(IDC_YEAR_EDIT);
    g_baseMonthText = month;
    g_baseYearText = year;
    if (g_scheduleModified == kFlagSet && g_monthSaved == 0) {
        wnd.MessageBox(mb(u8"予定が変更された可能性があります。\n\n月間予定保存を押して下さい。"),
                       mb(u8" 警告"), MB_OK);
        if (month != g_editedMonthText || year != g_editedYearText) {
            RestoreEdits(wnd, g_editedMonthText, g_editedYearText);
        }
        return false;
    }
    return true;
}

// Nothing is saved here: Yes closes and drops the changes, while No keeps the window open so that
// the user can save first.
bool AllowClose(CDialog& wnd) {
    if (g_scheduleModified == kFlagSet || g_scheduleDeleted == kFlagSet) {
        const int answer = wnd.MessageBox(
            mb(u8"予定が変更されています。\n\n保存する場合は「いいえ」を押して、月間予定保存を押し"
               u8"て下さい。\n\n保存せずに終了する時は「はい」を押して下さい。"),
            mb(u8"保存せずに終了しますか？"), MB_YESNO);
        return answer == IDYES;
    }
    return true;
}

// The close box, Esc and Enter outside a push button all end the window through the same
// question; the window then ends at once, without going through OnCancel again.
void CCalendarDlg::CloseAfterQuestion() {
    // The recovery file is removed only once closing is agreed; answering No leaves it in place.
    if (AllowClose(*this)) {
        RemoveRecoveryFile();
        EndDialog(IDCANCEL);
    }
}

void CCalendarDlg::OnClose() {
    CloseAfterQuestion();
}

void CCalendarDlg::OnOK() {
    CloseAfterQuestion();
}

void CCalendarDlg::OnCancel() {
    CloseAfterQuestion();
}
