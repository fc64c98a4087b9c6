#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/GridCells.h"

namespace {

constexpr COLORREF kSundayRed = RGB(255, 0, 0);
constexpr COLORREF kSaturdayBlue = RGB(0, 0, 255);
constexpr int kSundayColumn = 0;
constexpr int kSaturdayColumn = 6;
constexpr int kColumns = 7;

}  // namespace

// Every paint of the window and of each of its labels asks here, so the colours follow the
// shown month without anyone storing a colour. Labels are told apart by their bound members;
// edits and buttons keep what the base handler gives them.
HBRUSH CCalendarDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH baseBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_DLG) {
        return &m_backgroundBrush;
    }
    if (nCtlColor != CTLCOLOR_STATIC) {
        return baseBrush;
    }
    pDC->SetBkMode(TRANSPARENT);

    // The day-number label of each grid cell, in cell order: the first three cells hold 1003,
    // 1001 and 1002, every later cell c holds 1001 + c.
    static constexpr CStatic CCalendarDlg::*kDayLabelOfCell[kGridCells] = {
        &CCalendarDlg::m_dayLabel1003, &CCalendarDlg::m_dayLabel1001, &CCalendarDlg::m_dayLabel1002,
        &CCalendarDlg::m_dayLabel1004, &CCalendarDlg::m_dayLabel1005, &CCalendarDlg::m_dayLabel1006,
        &CCalendarDlg::m_dayLabel1007, &CCalendarDlg::m_dayLabel1008, &CCalendarDlg::m_dayLabel1009,
        &CCalendarDlg::m_dayLabel1010, &CCalendarDlg::m_dayLabel1011, &CCalendarDlg::m_dayLabel1012,
        &CCalendarDlg::m_dayLabel1013, &CCalendarDlg::m_dayLabel1014, &CCalendarDlg::m_dayLabel1015,
        &CCalendarDlg::m_dayLabel1016, &CCalendarDlg::m_dayLabel1017, &CCalendarDlg::m_dayLabel1018,
        &CCalendarDlg::m_dayLabel1019, &CCalendarDlg::m_dayLabel1020, &CCalendarDlg::m_dayLabel1021,
        &CCalendarDlg::m_dayLabel1022, &CCalendarDlg::m_dayLabel1023, &CCalendarDlg::m_dayLabel1024,
        &CCalendarDlg::m_dayLabel1025, &CCalendarDlg::m_dayLabel1026, &CCalendarDlg::m_dayLabel1027,
        &CCalendarDlg::m_dayLabel1028, &CCalendarDlg::m_dayLabel1029, &CCalendarDlg::m_dayLabel1030,
        &CCalendarDlg::m_dayLabel1031, &CCalendarDlg::m_dayLabel1032, &CCalendarDlg::m_dayLabel1033,
        &CCalendarDlg::m_dayLabel1034, &CCalendarDlg::m_dayLabel1035, &CCalendarDlg::m_dayLabel1036,
        &CCalendarDlg::m_dayLabel1037,
    };
    int cell = -1;
    for (int c = 0; c < kGridCells; ++c) {
        if (pWnd == &(this->*kDayLabelOfCell[c])) {
            cell = c;
            break;
        }
    }

    // Today's colour comes first, so a today on a weekend is not drawn red or blue.
    const bool todaysMonthShown = m_shownYear == m_todayYear && m_shownMonth == m_todayMonth;
    if (todaysMonthShown && cell >= 0 && cell == m_todayCell - 1) {
        pDC->SetTextColor(PackColorRef(g_todayColor));
        return &m_backgroundBrush;
    }
    if (pWnd == &m_sundayHeader || (cell >= 0 && cell % kColumns == kSundayColumn)) {
        pDC->SetTextColor(kSundayRed);
    } else if (pWnd == &m_saturdayHeader || (cell >= 0 && cell % kColumns == kSaturdayColumn)) {
        pDC->SetTextColor(kSaturdayBlue);
    }
    return &m_backgroundBrush;
}
