#include "app/CalendarApp.h"

#include "app/CalendarDlg.h"
#include "res/AppIcon.h"

CCalendarApp theApp;

CCalendarApp::CCalendarApp() : CWinApp(u8"Okurimo") {
    AddIconResource(IDR_MAINFRAME, {kAppIcon32, kAppIcon16});
    // Rendered from the scalable drawing when the program is built (packaging/Icons.cmake).
    AddIconFiles(IDR_MAINFRAME,
                 {":/icons/okurimo-64.png", ":/icons/okurimo-128.png", ":/icons/okurimo-256.png"});
}

// Returns FALSE once the window has closed, so that the program ends without a message loop of
// its own. Nothing is saved at exit.
BOOL CCalendarApp::InitInstance() {
    CCalendarDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
