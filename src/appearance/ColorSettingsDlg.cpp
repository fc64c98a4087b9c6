#include "appearance/ColorSettingsDlg.h"

#include <array>

#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/Text.h"
#include "res/ColorSettingsResource.h"

namespace {

struct CodeButton {
    int id;
    int code;
};

// Each group's buttons in the order they are asked; the last checked one gives the code.
constexpr std::array<CodeButton, kColorCodes> kBackgroundButtons{{
    {IDC_BACKGROUND_WHITE, 1},
    {IDC_BACKGROUND_LIGHT_GREEN, 2},
    {IDC_BACKGROUND_LIGHT_YELLOW, 3},
    {IDC_BACKGROUND_GREY, 4},
    {IDC_BACKGROUND_LIGHT_PINK, 5},
}};
constexpr std::array<CodeButton, kColorCodes> kTodayButtons{{
    {IDC_TODAY_PINK, 1},
    {IDC_TODAY_LIGHT_BLUE, 2},
    {IDC_TODAY_GREY, 3},
    {IDC_TODAY_BLACK, 4},
    {IDC_TODAY_WHITE, 5},
}};

}  // namespace

const MessageEntry<CColorSettingsDlg> CColorSettingsDlg::kMessageMap[] = {
    msg::Clicked(IDOK, &CColorSettingsDlg::OnSaveSettings),
};

CColorSettingsDlg::CColorSettingsDlg(CDialog* parent) : CDialog(kColorSettingsTemplate, parent) {}

bool CColorSettingsDlg::OnMessage(Message& message) {
    return Dispatch<CColorSettingsDlg>(*this, kMessageMap, message);
}

BOOL CColorSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_BACKGROUND_WHITE)->SendMessage(BM_SETCHECK, BST_CHECKED);
    GetDlgItem(IDC_TODAY_PINK)->SendMessage(BM_SETCHECK, BST_CHECKED);
    return TRUE;
}

// A save that fails leaves the former "setini" whole; the user is told, and the dialog closes
// as after a save.
void CColorSettingsDlg::OnSaveSettings() {
    const auto checkedCode = [this](const std::array<CodeButton, kColorCodes>& buttons) {
        int code = kDefaultColorCode;
        for (const CodeButton& button : buttons) {
            if (GetDlgItem(button.id)->SendMessage(BM_GETCHECK) ==
                static_cast<LRESULT>(BST_CHECKED)) {
                code = button.code;
            }
        }
        return code;
    };
    if (!SaveColorSettings(checkedCode(kBackgroundButtons), checkedCode(kTodayButtons))) {
        MessageBox(mb(u8"設定を保存出来ません。"));
    }
    CDialog::OnOK();
}

// The settings dialog runs with no parent of its own: the calendar window, as the main window,
// owns it. What it saves shows at the next start only.
void CCalendarDlg::OnSettingsLabel() {
    CColorSettingsDlg dlg;
    dlg.DoModal();
}
