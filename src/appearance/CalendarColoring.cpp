#include "app/CalendarDlg.h"

// FIXME: the calendar colouring comes with the colour work.
HBRUSH CCalendarDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
