// SPDX-License-Identifier: MIT
#include "schedule/DayInput.h"

#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "schedule/DayInputWindow.h"
#include "schedule/ScheduleInputDlg.h"

// Every cell opens the input dialog, also one that holds no day. Whatever the dialog ends with,
// its text goes back into the cell: the month model is where the day's text lives until the
// month is saved.
void DayInput::OnDayNumberClicked(int cell) {
    if (!m_window.DayClickAccepted()) {
        return;
    }
    MonthModel& shown = m_window.Month();
    m_selectedScheduleText = shown.Text(cell);
    const int day = DayOfCell(LayOutMonth(shown.Year(), shown.GridMonth()), cell);
    m_selectedDayText = day != 0 ? FormatInt("%d", day) : QByteArray();

    CScheduleInputDlg input;
    input.m_scheduleText = m_selectedScheduleText;
    input.m_dayText = m_selectedDayText;
    const int result = input.DoModal();

    m_selectedScheduleText = input.m_scheduleText;
    shown.SetText(cell, m_selectedScheduleText);
    // Register and delete end the dialog with OK, the delete with an empty text (a register
    // refuses one); the close leaves the texts as they were.
    if (result == IDOK) {
        if (m_selectedScheduleText.isEmpty()) {
            MarkTextDeleted(shown.Tracking());
        } else {
            MarkTextRegistered(shown.Tracking());
        }
        m_window.KeepUnsavedTexts();
    }
}
