// SPDX-License-Identifier: MIT
#include "appearance/SideDialogs.h"

#include "appearance/ColorSettingsDlg.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "res/SideDialogsResource.h"
#include "res/StringTable.h"

QByteArray VersionText() {
    return mb(u8"Ver 7.01  2006/5      Okurimo developers\n\n README.md ");
}

QByteArray VersionCaption() {
    return mb(u8"Ver7.01");
}

// The settings dialog runs with no parent of its own: the calendar window, as the main window,
// owns it. What it saves shows at the next start only.
void RunColorSettings() {
    CColorSettingsDlg dlg;
    dlg.DoModal();
}

void RunHelp() {
    CHelpDlg dlg;
    dlg.DoModal();
}

void RunDateCheck() {
    CDateCheckDlg dlg;
    dlg.DoModal();
}

CHelpDlg::CHelpDlg(CDialog* parent) : CDialog(kHelpTemplate, parent) {}

CAboutDlg::CAboutDlg(CDialog* parent) : CDialog(kAboutTemplate, parent) {}

CDateCheckDlg::CDateCheckDlg(CDialog* parent) : CDialog(kDateCheckTemplate, parent) {}

// The control's own text is a placeholder of the template; screen readers get a name.
BOOL CDateCheckDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_MONTH_CALENDAR)->SetAccessibleName(mb(u8"カレンダー"));
    return TRUE;
}

void AddAboutItem(WindowMenuItems& items) {
    const QByteArray text = LoadString(IDS_ABOUTBOX);
    if (text.isEmpty()) {
        return;
    }
    items.AddSeparator();
    items.Add(text, [](FeatureWindow&) {
        CAboutDlg dlg;
        dlg.DoModal();
    });
}

void AddLabelItems(WindowMenuItems& items) {
    items.Add(mb(u8"設定(&O)..."), [](FeatureWindow&) { RunColorSettings(); });
    items.Add(mb(u8"ＨＥＬＰ(&L)..."), [](FeatureWindow&) { RunHelp(); });
    items.Add(mb(u8"バージョン情報(&V)..."), [](FeatureWindow& window) {
        window.MessageBox(VersionText(), VersionCaption(), MB_OK);
    });
    items.Add(mb(u8"日付の確認(&K)..."), [](FeatureWindow&) { RunDateCheck(); });
}
