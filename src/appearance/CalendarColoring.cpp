// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/LabelColoring.h"
#include "res/CalendarGridIds.h"
#include "res/CalendarResource.h"

// Every paint of the window and of each of its labels asks here, so the colours follow the
// shown month without anyone storing a colour. The label's colour is DecideLabelColors's; all
// statics get the background brush, and edits and buttons keep what the base handler gives them.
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
    const int cell = CellOfDayLabel(id);
    const LabelKind kind = cell >= 0                   ? LabelKind::DayNumber
                           : id == IDC_SUNDAY_HEADER   ? LabelKind::SundayHeader
                           : id == IDC_SATURDAY_HEADER ? LabelKind::SaturdayHeader
                                                       : LabelKind::Other;
    const LabelColors colors = DecideLabelColors(LabelColoringInput{
        kind, cell, ShownYear(), ShownMonth(), LocalDate{m_todayYear, m_todayMonth, m_todayDay},
        g_todayColor, g_markHolidays});
    if (colors.text) {
        pDC->SetTextColor(PackColorRef(*colors.text));
    }
    return &m_backgroundBrush;
}
