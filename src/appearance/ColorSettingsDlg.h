// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/ColorSettings.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/MessageMap.h"

// The colour settings dialog (template 136), opened from the calendar window's "設定" label.
// It always opens on white and pink, whatever "setini" holds, and writes the choice there on
// "この設定で保存する"; the running calendar window keeps its colours until the next start.
// Cancel, Esc and the close box leave the file untouched.
class CColorSettingsDlg : public CDialog {
  public:
    explicit CColorSettingsDlg(CDialog* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool OnMessage(Message& message) override;

  private:
    static const MessageEntry<CColorSettingsDlg> kMessageMap[];

    void OnSaveSettings();

    // Each group's buttons in palette order: button i stands for code i + 1.
    std::array<CButton, kColorCodes> m_backgroundButtons;
    std::array<CButton, kColorCodes> m_todayButtons;
};
