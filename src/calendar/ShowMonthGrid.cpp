// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "holidays/HolidayMarking.h"
#include "res/CalendarGridIds.h"
#include "res/CalendarResource.h"

// Writes the leap-year message, then the day numbers 1 … N into their cells, and sets the holiday
// names; clears nothing else and leaves the shown year and month alone.
int CCalendarDlg::ShowMonthGrid(int year, int month) {
    const MonthLayout layout = LayOutMonth(year, month);
    SetDlgItemText(IDC_LEAP_YEAR_LABEL, QByteArray());
    if (layout.leapYear) {
        SetDlgItemText(IDC_LEAP_YEAR_LABEL, LeapYearMessage());
    }
    for (int day = 1; day <= layout.days; ++day) {
        const int cell = CellOfDay(layout, day);
        if (cell >= 0) {
            SetDlgItemText(DayLabelId(cell), FormatInt("%d", day));
        }
    }
    ShowHolidayMarking(*this, year, month);
    return layout.firstWeekday;
}
