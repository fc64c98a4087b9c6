// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "holidays/HolidayMarking.h"
#include "res/CalendarResource.h"

// Writes the leap-year message and sets the holiday names; the grid lays out the day numbers
// from the model. Leaves the shown year and month alone.
int CCalendarDlg::ShowMonthGrid(int year, int month) {
    const MonthLayout layout = LayOutMonth(year, month);
    SetDlgItemText(IDC_LEAP_YEAR_LABEL, QByteArray());
    if (layout.leapYear) {
        SetDlgItemText(IDC_LEAP_YEAR_LABEL, LeapYearMessage());
    }
    ShowHolidayMarking(Grid(), year, month);
    return layout.firstWeekday;
}
