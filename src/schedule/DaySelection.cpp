#include "app/CalendarDlg.h"
#include "calendar/MonthGrid.h"

void CCalendarDlg::OnDayNumberLabel(int id) {
    OnDayNumberClicked(CellOfDayLabel(id));
}

// FIXME: the schedule input comes with the change-tracking work.
void CCalendarDlg::OnDayNumberClicked(int) {}
