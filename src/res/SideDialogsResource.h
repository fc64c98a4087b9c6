// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DialogTemplate.h"

// The help (135), About (100) and date-check (131) windows.
inline constexpr int IDD_HELP = 135;
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_DATE_CHECK = 131;
inline constexpr int IDC_MONTH_CALENDAR = 1111;

extern const DialogTemplate kHelpTemplate;
extern const DialogTemplate kAboutTemplate;
extern const DialogTemplate kDateCheckTemplate;
