// SPDX-License-Identifier: MIT
#include "appearance/SideDialogs.h"

#include "app/CalendarDlg.h"
#include "calendars/CalendarOptions.h"
#include "core/Text.h"
#include "holidays/HolidayMarking.h"
#include "print/PrintCommands.h"
#include "res/SideDialogsResource.h"
#include "res/WindowMenu.h"

CHelpDlg::CHelpDlg(CDialog* parent) : CDialog(kHelpTemplate, parent) {}

CAboutDlg::CAboutDlg(CDialog* parent) : CDialog(kAboutTemplate, parent) {}

CDateCheckDlg::CDateCheckDlg(CDialog* parent) : CDialog(kDateCheckTemplate, parent) {}

// The control's own text is a placeholder of the template; screen readers get a name.
BOOL CDateCheckDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_MONTH_CALENDAR)->SetAccessibleName(mb(u8"カレンダー"));
    return TRUE;
}

void CCalendarDlg::OnHelpLabel() {
    CHelpDlg dlg;
    dlg.DoModal();
}

void CCalendarDlg::OnVersionLabel() {
    MessageBox(mb(u8"Ver 7.01  2006/5      Okurimo developers\n\n README.md "), mb(u8"Ver7.01"),
               MB_OK);
}

void CCalendarDlg::OnDateCheckLabel() {
    CDateCheckDlg dlg;
    dlg.DoModal();
}

// The appended items do their work (a dialog, or the holiday marking turned over); move,
// minimise, close and the rest keep their usual work.
void CCalendarDlg::OnSysCommand(UINT command, LPARAM lParam) {
    switch (command & kSysCommandMask) {
        case IDM_ABOUTBOX: {
            CAboutDlg dlg;
            dlg.DoModal();
            return;
        }
        case IDM_PRINT:
            PrintShownMonth(*this);
            return;
        case IDM_SAVE_PDF:
            SaveShownMonthAsPdf(*this);
            return;
        case IDM_SETTINGS:
            OnSettingsLabel();
            return;
        case IDM_HELP:
            OnHelpLabel();
            return;
        case IDM_VERSION:
            OnVersionLabel();
            return;
        case IDM_DATE_CHECK:
            OnDateCheckLabel();
            return;
        case IDM_HOLIDAYS:
            ToggleHolidayMarking(*this);
            return;
        case IDM_SEARCH_SCHEDULES:
            OnSearchSchedules();
            return;
        case IDM_EXPORT_ICALENDAR:
            OnExportCalendar();
            return;
        case IDM_PUBLISH_CALDAV:
            OnPublishCalendar();
            return;
        default:
            if (HandleCalendarOptionCommand(*this, command & kSysCommandMask)) {
                return;
            }
            break;
    }
    CDialog::OnSysCommand(command, lParam);
}
