// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"

#include <algorithm>

#include "core/Atoi.h"
#include "core/MonthGrid.h"
#include "month/ChangeTrackingWindow.h"
#include "platform/Announcement.h"
#include "res/CalendarGridIds.h"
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

// Any text is accepted: it is read as a number, a month outside 0–12 is laid out as the empty
// month 0, and the month's file is still looked up under the number as read (FNo200613). The
// edits keep what the user typed.
void CCalendarDlg::OnConfirmMonth() {
    if (!AcceptConfirm(*this)) {
        return;
    }
    ShowMonth(AtoiBytes(GetDlgItemText(IDC_YEAR_EDIT)), AtoiBytes(GetDlgItemText(IDC_MONTH_EDIT)));
    AnnounceToScreenReader(Window(), QStringLiteral("%1年%2月").arg(m_shownYear).arg(m_shownMonth));
    g_justConfirmed = 0;
}

// The grid is cleared row by row, a row's day numbers before its texts: the repaint joins the
// labels' rectangles into one region in the order they were first changed, and in this order each
// rectangle joins at the region's end instead of being merged into it.
void CCalendarDlg::ShowMonth(int year, int month) {
    for (int rowStart = 0; rowStart < kGridCells; rowStart += kGridColumns) {
        const int rowEnd = std::min(rowStart + kGridColumns, kGridCells);
        for (int cell = rowStart; cell < rowEnd; ++cell) {
            SetDlgItemText(DayLabelId(cell), QByteArray());
        }
        for (int cell = rowStart; cell < rowEnd; ++cell) {
            SetDlgItemText(ScheduleLabelId(cell), QByteArray());
        }
    }
    m_shownYear = year;
    m_shownMonth = month;
    ShowMonthGrid(year, month >= 0 && month <= 12 ? month : 0);
    LoadMonthFile(year, month);
    TellFilesLeftAlone();
}

void CCalendarDlg::ShowMonthThroughConfirm(int year, int month) {
    SetDlgItemText(IDC_YEAR_EDIT, FormatInt("%4d", year));
    SetDlgItemText(IDC_MONTH_EDIT, FormatInt("%2d", month));
    OnConfirmMonth();
}
