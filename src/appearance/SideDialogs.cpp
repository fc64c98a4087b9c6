#include "app/CalendarDlg.h"

// FIXME: the side windows, the screen copy and the settings dialog come with their work.
void CCalendarDlg::OnHelpLabel() {}
void CCalendarDlg::OnVersionLabel() {}
void CCalendarDlg::OnDateCheckLabel() {}
void CCalendarDlg::OnScreenCopy() {}

void CCalendarDlg::OnSysCommand(UINT command, LPARAM lParam) {
    CDialog::OnSysCommand(command, lParam);
}
