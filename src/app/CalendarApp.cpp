// SPDX-License-Identifier: MIT
#include "app/CalendarApp.h"

#include "app/CalendarDlg.h"
#include "app/DataFolderLock.h"
#include "core/Text.h"
#include "platform/SessionCommit.h"
#include "platform/Ui.h"
#include "res/AppIcon.h"
#include "tasks/ProcessSignals.h"

CCalendarApp theApp;

CCalendarApp::CCalendarApp() : CWinApp(u8"Okurimo") {
    AddIconResource(IDR_MAINFRAME, {kAppIcon32, kAppIcon16});
    // Rendered from the scalable drawing when the program is built (packaging/Icons.cmake).
    AddIconFiles(IDR_MAINFRAME,
                 {":/icons/okurimo-64.png", ":/icons/okurimo-128.png", ":/icons/okurimo-256.png"});
}

// Returns FALSE once the window has closed, so that the program ends without a message loop of
// its own. Nothing is saved at exit. A start on a data folder that another Okurimo has open
// brings that one to the front instead, and touches no file; one whose lock cannot be taken
// says why and opens no window.
BOOL CCalendarApp::InitInstance() {
    DataFolderLock folder;
    switch (folder.Take()) {
        case DataFolderLock::Claim::Taken:
            break;
        case DataFolderLock::Claim::HandedOver:
            return FALSE;
        case DataFolderLock::Claim::NoAnswer:
            CurrentUi().MessageBox(
                nullptr,
                mb(u8"このフォルダの予定は、起動中の Okurimo が開いていますが、応答がありません。"
                   u8"\n\n起動中の Okurimo を終了してから、もう一度起動して下さい。"),
                AppTitle(), MB_OK);
            return FALSE;
        case DataFolderLock::Claim::Refused:
            CurrentUi().MessageBox(nullptr, folder.Refusal(), AppTitle(), MB_OK);
            return FALSE;
    }
    EndOnTerminationSignals();
    CCalendarDlg dlg;
    m_pMainWnd = &dlg;
    folder.OnLaterStart([&dlg] { dlg.SetForegroundWindow(); });
    const QMetaObject::Connection logout =
        OnCommitDataRequest([&dlg](SessionCommit& session) { dlg.OnCommitData(session); });
    dlg.DoModal();
    QObject::disconnect(logout);
    m_pMainWnd = nullptr;
    return FALSE;
}
