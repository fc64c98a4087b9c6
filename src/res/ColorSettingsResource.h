// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DialogTemplate.h"

// The colour settings dialog (template 136): two groups of five radio buttons. The IDs do not
// run in palette order.
inline constexpr int IDD_COLOR_SETTINGS = 136;
inline constexpr int IDC_BACKGROUND_WHITE = 1118;
inline constexpr int IDC_BACKGROUND_LIGHT_GREEN = 1119;
inline constexpr int IDC_BACKGROUND_LIGHT_YELLOW = 1120;
inline constexpr int IDC_BACKGROUND_GREY = 1123;
inline constexpr int IDC_BACKGROUND_LIGHT_PINK = 1124;
inline constexpr int IDC_TODAY_PINK = 1121;
inline constexpr int IDC_TODAY_LIGHT_BLUE = 1122;
inline constexpr int IDC_TODAY_GREY = 1125;
inline constexpr int IDC_TODAY_BLACK = 1126;
inline constexpr int IDC_TODAY_WHITE = 1127;

extern const DialogTemplate kColorSettingsTemplate;
