// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"

#include <algorithm>

#include "core/Atoi.h"
#include "core/MonthGrid.h"
#include "month/ChangeTrackingWindow.h"
#include "res/CalendarGridIds.h"
#include "res/CalendarResource.h"

// The base text of an edit is its text at the moment it gains the focus, before the user types
// or spins; each focus gain takes it afresh.
void CCalendarDlg::OnSetFocusMonth() {
    m_shownMonth.Tracking().editTouched = kMarkSet;
    m_shownMonth.Tracking().baseMonthText = GetDlgItemText(IDC_MONTH_EDIT);
}

void CCalendarDlg::OnSetFocusYear() {
    m_shownMonth.Tracking().editTouched = kMarkSet;
    m_shownMonth.Tracking().baseYearText = GetDlgItemText(IDC_YEAR_EDIT);
}

// Any text is accepted: it is read as a number, a month outside 0–12 is laid out as the empty
// month 0, and the month's file is still looked up under the number as read (FNo200613). The
// edits keep what the user typed.
void CCalendarDlg::OnConfirmMonth() {
    if (!AcceptConfirm(*this)) {
        return;
    }
    ShowMonth(AtoiBytes(GetDlgItemText(IDC_YEAR_EDIT)), AtoiBytes(GetDlgItemText(IDC_MONTH_EDIT)));
    m_shownMonth.Tracking().justConfirmed = 0;
}

void CCalendarDlg::ShowMonth(int year, int month) {
    m_shownMonth.ShowMonth(year, month);
    LoadMonthFile(year, month);
    TellFilesLeftAlone();
}

void CCalendarDlg::ShowMonthThroughConfirm(int year, int month) {
    SetDlgItemText(IDC_YEAR_EDIT, FormatInt("%4d", year));
    SetDlgItemText(IDC_MONTH_EDIT, FormatInt("%2d", month));
    OnConfirmMonth();
}
