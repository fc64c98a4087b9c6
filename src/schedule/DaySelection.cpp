// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "month/ChangeTrackingWindow.h"
#include "res/CalendarGridIds.h"
#include "schedule/ScheduleInputDlg.h"

void CCalendarDlg::OnDayNumberLabel(int id) {
    OnDayNumberClicked(CellOfDayLabel(id));
}

// Every cell opens the input dialog, also one that holds no day. Whatever the dialog ends with,
// its text goes back into the cell: the schedule label is where the day's text lives until the
// month is saved.
void CCalendarDlg::OnDayNumberClicked(int cell) {
    if (!AcceptDayClick(*this)) {
        return;
    }
    m_selectedScheduleText = GetDlgItemText(ScheduleLabelId(cell));
    m_selectedDayText = GetDlgItemText(DayLabelId(cell));

    CScheduleInputDlg input;
    input.m_scheduleText = m_selectedScheduleText;
    input.m_dayText = m_selectedDayText;
    const int result = input.DoModal();

    m_selectedScheduleText = input.m_scheduleText;
    SetDlgItemText(ScheduleLabelId(cell), m_selectedScheduleText);
    // Register and delete end the dialog with OK; the close leaves the texts as they were.
    if (result == IDOK) {
        KeepUnsavedTexts();
    }
}
