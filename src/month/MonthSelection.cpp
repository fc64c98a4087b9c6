#include "app/CalendarDlg.h"
#include "month/ChangeTracking.h"
#include "res/CalendarResource.h"

// The base text of an edit is its text at the moment it gains the focus, before the user types
// or spins; each focus gain takes it afresh.
void CCalendarDlg::OnSetFocusMonth() {
    g_editTouched = kMarkSet;
    g_baseMonthText = GetDlgItemText(IDC_MONTH_EDIT);
}

void CCalendarDlg::OnSetFocusYear() {
    g_editTouched = kMarkSet;
    g_baseYearText = GetDlgItemText(IDC_YEAR_EDIT);
}

// FIXME: the confirm comes with the month-file work.
void CCalendarDlg::OnConfirmMonth() {}
