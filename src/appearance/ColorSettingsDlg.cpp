// SPDX-License-Identifier: MIT
#include "appearance/ColorSettingsDlg.h"

#include <array>

#include "core/ColorSettings.h"
#include "core/Text.h"
#include "res/ColorSettingsResource.h"

namespace {

// Each group's buttons in palette order; the IDs do not run in that order.
constexpr std::array<int, kColorCodes> kBackgroundButtonIds{
    IDC_BACKGROUND_WHITE, IDC_BACKGROUND_LIGHT_GREEN, IDC_BACKGROUND_LIGHT_YELLOW,
    IDC_BACKGROUND_GREY, IDC_BACKGROUND_LIGHT_PINK};
constexpr std::array<int, kColorCodes> kTodayButtonIds{
    IDC_TODAY_PINK, IDC_TODAY_LIGHT_BLUE, IDC_TODAY_GREY, IDC_TODAY_BLACK, IDC_TODAY_WHITE};

// The buttons are asked in palette order and the last checked one gives the code; none
// checked gives the default.
int CheckedCode(std::array<CButton, kColorCodes>& buttons) {
    int code = kDefaultColorCode;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].GetCheck()) {
            code = static_cast<int>(i) + 1;
        }
    }
    return code;
}

}  // namespace

const MessageEntry<CColorSettingsDlg> CColorSettingsDlg::kMessageMap[] = {
    msg::Clicked(IDOK, &CColorSettingsDlg::OnSaveSettings),
};

CColorSettingsDlg::CColorSettingsDlg(CDialog* parent) : CDialog(kColorSettingsTemplate, parent) {}

void CColorSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < kColorCodes; ++i) {
        DDX_Control(pDX, kBackgroundButtonIds[i], m_backgroundButtons[i]);
        DDX_Control(pDX, kTodayButtonIds[i], m_todayButtons[i]);
    }
}

bool CColorSettingsDlg::OnMessage(Message& message) {
    return Dispatch<CColorSettingsDlg>(*this, kMessageMap, message);
}

BOOL CColorSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_backgroundButtons[0].SetCheck(true);
    m_todayButtons[0].SetCheck(true);
    SetWindowDescription(mb(u8"次回起動時に有効になります"));
    return TRUE;
}

// A save that fails leaves the former "setini" whole; the user is told, and the dialog closes
// as after a save.
void CColorSettingsDlg::OnSaveSettings() {
    if (!SaveColorSettings(CheckedCode(m_backgroundButtons), CheckedCode(m_todayButtons))) {
        MessageBox(mb(u8"設定を保存出来ません。"));
    }
    CDialog::OnOK();
}
