#include "appearance/SideDialogs.h"

#include "app/CalendarDlg.h"
#include "platform/Text.h"
#include "print/PrintCommands.h"
#include "res/SideDialogsResource.h"
#include "res/WindowMenu.h"

namespace {

// The window menu's item for the About dialog; the low four bits of a system command are the
// window system's own.
constexpr UINT IDM_ABOUTBOX = 0x0010;
constexpr UINT kSysCommandMask = 0xFFF0;

}  // namespace

CHelpDlg::CHelpDlg(CDialog* parent) : CDialog(kHelpTemplate, parent) {}

CAboutDlg::CAboutDlg(CDialog* parent) : CDialog(kAboutTemplate, parent) {}

CDateCheckDlg::CDateCheckDlg(CDialog* parent) : CDialog(kDateCheckTemplate, parent) {}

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

// Only the appended item opens the About dialog; move, minimise, close and the rest keep their
// usual work.
void CCalendarDlg::OnSysCommand(UINT command, LPARAM lParam) {
    if ((command & kSysCommandMask) == IDM_ABOUTBOX) {
        CAboutDlg dlg;
        dlg.DoModal();
        return;
    }
    if ((command & kSysCommandMask) == IDM_PRINT) {
        PrintShownMonth(*this);
        return;
    }
    if ((command & kSysCommandMask) == IDM_SAVE_PDF) {
        SaveShownMonthAsPdf(*this);
        return;
    }
    CDialog::OnSysCommand(command, lParam);
}
