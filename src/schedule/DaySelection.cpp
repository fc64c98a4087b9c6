// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "month/ChangeTrackingWindow.h"
#include "schedule/ScheduleInputDlg.h"

// Every cell opens the input dialog, also one that holds no day. Whatever the dialog ends with,
// its text goes back into the cell: the month model is where the day's text lives until the
// month is saved.
void CCalendarDlg::OnDayNumberClicked(int cell) {
    if (!AcceptDayClick(*this)) {
        return;
    }
    m_selectedScheduleText = m_shownMonth.Text(cell);
    const int day = DayOfCell(LayOutMonth(ShownYear(), m_shownMonth.GridMonth()), cell);
    m_selectedDayText = day != 0 ? FormatInt("%d", day) : QByteArray();

    CScheduleInputDlg input;
    input.m_scheduleText = m_selectedScheduleText;
    input.m_dayText = m_selectedDayText;
    const int result = input.DoModal();

    m_selectedScheduleText = input.m_scheduleText;
    m_shownMonth.SetText(cell, m_selectedScheduleText);
    // Register and delete end the dialog with OK, the delete with an empty text (a register
    // refuses one); the close leaves the texts as they were.
    if (result == IDOK) {
        if (m_selectedScheduleText.isEmpty()) {
            MarkTextDeleted(m_shownMonth.Tracking());
        } else {
            MarkTextRegistered(m_shownMonth.Tracking());
        }
        KeepUnsavedTexts();
    }
}
