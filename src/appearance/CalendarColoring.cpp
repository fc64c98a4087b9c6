// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/LabelColoring.h"
#include "res/CalendarResource.h"

// Every paint of the window, of each of its labels and of each grid cell asks here, so the colours
// follow the shown month without anyone storing a colour. The label's colour is
// DecideLabelColors's; all statics and cells get the background brush, and edits and buttons keep
// what the base handler gives them.
HBRUSH CCalendarDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH baseBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_DLG) {
        return &m_backgroundBrush;
    }
    if (nCtlColor != CTLCOLOR_STATIC) {
        return baseBrush;
    }
    pDC->SetBkMode(TRANSPARENT);

    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : kNoId;
    const LabelKind kind = id == IDC_SUNDAY_HEADER     ? LabelKind::SundayHeader
                           : id == IDC_SATURDAY_HEADER ? LabelKind::SaturdayHeader
                                                       : LabelKind::Other;
    const LabelColors colors = DecideLabelColors(LabelColoringInput{
        kind, -1, ShownYear(), ShownMonth(), TodayDate(), g_todayColor, g_markHolidays});
    if (colors.text) {
        pDC->SetTextColor(PackColorRef(*colors.text));
    }
    return &m_backgroundBrush;
}

// A cell's text keeps the default text colour; its day number is coloured as the decision says.
GridCellColors CCalendarDlg::OnGridCellColors(int cell) {
    const LabelColors colors =
        DecideLabelColors(LabelColoringInput{LabelKind::DayNumber, cell, ShownYear(), ShownMonth(),
                                             TodayDate(), g_todayColor, g_markHolidays});
    const COLORREF text = GetSysColorWindowText();
    return GridCellColors{m_backgroundBrush.Color(),
                          colors.text ? PackColorRef(*colors.text) : text, text};
}
