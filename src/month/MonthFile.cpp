#include "app/CalendarDlg.h"

// FIXME: the month file comes with the month-file work.
void CCalendarDlg::LoadMonthFile(int, int) {}

void CCalendarDlg::OnSaveMonth() {}
