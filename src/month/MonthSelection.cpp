// SPDX-License-Identifier: MIT
#include "month/MonthSelection.h"

#include "core/Atoi.h"
#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "month/ChangeTrackingWindow.h"
#include "month/MonthFile.h"
#include "month/MonthWindow.h"

void MonthSelection::MonthEditFocused() {
    ChangeTracking& tracking = m_window.Month().Tracking();
    tracking.editTouched = kMarkSet;
    tracking.baseMonthText = m_window.Edits().month;
}

void MonthSelection::YearEditFocused() {
    ChangeTracking& tracking = m_window.Month().Tracking();
    tracking.editTouched = kMarkSet;
    tracking.baseYearText = m_window.Edits().year;
}

// Any text is accepted: it is read as a number, a month outside 0–12 is laid out as the empty
// month 0, and the month's file is still looked up under the number as read (FNo200613). The
// edits keep what the user typed.
void MonthSelection::Confirm() {
    if (!AcceptConfirm(m_window)) {
        return;
    }
    const EditTexts edits = m_window.Edits();
    Show(AtoiBytes(edits.year), AtoiBytes(edits.month));
    m_window.Month().Tracking().justConfirmed = 0;
}

void MonthSelection::Show(int year, int month) {
    m_window.Month().ShowMonth(year, month);
    m_file.Load(year, month);
    m_file.TellFilesLeftAlone();
}

void MonthSelection::ShowThroughConfirm(int year, int month) {
    m_window.SetEdits(EditTexts{FormatInt("%2d", month), FormatInt("%4d", year)});
    Confirm();
}
