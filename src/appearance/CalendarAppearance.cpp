// SPDX-License-Identifier: MIT
#include "appearance/CalendarAppearance.h"

#include "appearance/AppearanceWindow.h"
#include "appearance/SideDialogs.h"
#include "core/ColorSettings.h"
#include "core/LabelColoring.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "platform/Clipboard.h"
#include "res/CalendarResource.h"

void CalendarAppearance::LoadColors() {
    LoadColorSettings();
    m_backgroundBrush.CreateSolidBrush(PackColorRef(g_backgroundColor));
}

// Every paint of the window, of each of its labels and of each grid cell asks here, so the colours
// follow the shown month without anyone storing a colour. The label's colour is
// DecideLabelColors's; all statics and cells get the background brush, and edits and buttons keep
// what the base handler gives them.
HBRUSH CalendarAppearance::CtlColor(CDC& dc, int id, UINT ctlType, HBRUSH baseBrush) const {
    if (ctlType == CTLCOLOR_DLG) {
        return &m_backgroundBrush;
    }
    if (ctlType != CTLCOLOR_STATIC) {
        return baseBrush;
    }
    dc.SetBkMode(TRANSPARENT);

    const MonthModel& shown = m_window.ShownMonthModel();
    const LabelKind kind = id == IDC_SUNDAY_HEADER     ? LabelKind::SundayHeader
                           : id == IDC_SATURDAY_HEADER ? LabelKind::SaturdayHeader
                                                       : LabelKind::Other;
    const LabelColors colors = DecideLabelColors(LabelColoringInput{
        kind, -1, shown.Year(), shown.Month(), m_window.TodayDate(), g_todayColor, g_markHolidays});
    if (colors.text) {
        dc.SetTextColor(PackColorRef(*colors.text));
    }
    return &m_backgroundBrush;
}

// A cell's text keeps the default text colour; its day number is coloured as the decision says.
GridCellColors CalendarAppearance::CellColors(int cell) const {
    const MonthModel& shown = m_window.ShownMonthModel();
    const LabelColors colors = DecideLabelColors(
        LabelColoringInput{LabelKind::DayNumber, cell, shown.Year(), shown.Month(),
                           m_window.TodayDate(), g_todayColor, g_markHolidays});
    const COLORREF text = GetSysColorWindowText();
    return GridCellColors{m_backgroundBrush.Color(),
                          colors.text ? PackColorRef(*colors.text) : text, text};
}

// The program cannot print: the picture of the whole window goes to the clipboard instead, to
// be pasted into a word processor or a spreadsheet and printed from there. The clipboard then
// holds that picture only. Where there is no clipboard to write to, nothing is said.
void CalendarAppearance::CopyScreen() {
    if (!SetClipboardBitmap(m_window.WindowPicture())) {
        return;
    }
    m_window.Tell(mb(u8"転送完了しました。ワード、エクセル等で\n\n貼り付けてから印刷して下さい。"),
                  mb(u8"転送完了"), MB_OK);
}

void CalendarAppearance::OpenSettings() {
    RunColorSettings();
}

void CalendarAppearance::OpenHelp() {
    RunHelp();
}

void CalendarAppearance::ShowVersion() {
    m_window.Tell(VersionText(), VersionCaption(), MB_OK);
}

void CalendarAppearance::OpenDateCheck() {
    RunDateCheck();
}
