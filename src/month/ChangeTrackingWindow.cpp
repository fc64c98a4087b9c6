// SPDX-License-Identifier: MIT
#include "month/ChangeTrackingWindow.h"

#include "app/CalendarDlg.h"
#include "month/RecoveryKeeping.h"
#include "res/CalendarResource.h"

namespace {

EditTexts ReadEdits(CDialog& wnd) {
    return EditTexts{wnd.GetDlgItemText(IDC_MONTH_EDIT), wnd.GetDlgItemText(IDC_YEAR_EDIT)};
}

// Shows the verdict's message, then puts the edits' texts back where it says so.
bool Apply(CDialog& wnd, const TrackingVerdict& verdict) {
    if (verdict.message != TrackingMessage::None) {
        const TrackingMessageText shown = MessageText(verdict.message);
        wnd.MessageBox(shown.text, shown.caption, MB_OK);
    }
    if (verdict.restore) {
        wnd.SetDlgItemText(IDC_MONTH_EDIT, verdict.restore->month);
        wnd.SetDlgItemText(IDC_YEAR_EDIT, verdict.restore->year);
    }
    return verdict.accept;
}

}  // namespace

bool AcceptDayClick(CDialog& wnd) {
    return Apply(wnd, DecideDayClick(ReadEdits(wnd)));
}

bool AcceptSave(CDialog& wnd) {
    return Apply(wnd, DecideSave(ReadEdits(wnd)));
}

bool AcceptConfirm(CDialog& wnd) {
    return Apply(wnd, DecideConfirm(ReadEdits(wnd)));
}

bool AllowClose(CDialog& wnd) {
    const TrackingVerdict verdict = DecideClose();
    if (verdict.message == TrackingMessage::None) {
        return verdict.accept;
    }
    const TrackingMessageText question = MessageText(verdict.message);
    // No is the default: Enter, pressed on the box by habit, keeps the texts.
    return wnd.MessageBox(question.text, question.caption, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// The close box, Esc and Enter outside a push button all end the window through the same
// question; the window then ends at once, without going through OnCancel again.
void CCalendarDlg::CloseAfterQuestion() {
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
