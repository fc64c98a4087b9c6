// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DialogTemplate.h"

// The calendar window (template 102). The month grid (one control) paints the day cells.
inline constexpr int IDD_CALENDAR = 102;
inline constexpr int IDC_CONFIRM_BUTTON = 1047;
inline constexpr int IDC_MONTH_EDIT = 1043;
// In Win32 terms an auto-buddy spin control attaches to the control before it, so the template
// lists this one straight after IDC_MONTH_EDIT.
inline constexpr int IDC_MONTH_SPIN = 1098;
inline constexpr int IDC_YEAR_EDIT = 1044;
inline constexpr int IDC_YEAR_SPIN = 1046;
inline constexpr int IDC_TODAY_BANNER = 1099;
inline constexpr int IDC_MONTH_GRID = 1001;
inline constexpr int IDC_SAVE_BUTTON = 1050;
// IDs need to be unique only within one template: 1115 and 1114 also name the phrase buttons of
// the schedule input dialog.
inline constexpr int IDC_SUNDAY_HEADER = 1115;
inline constexpr int IDC_SATURDAY_HEADER = 1116;
inline constexpr int IDC_HELP_LABEL = 1105;
inline constexpr int IDC_VERSION_LABEL = 1106;
inline constexpr int IDC_LEAP_YEAR_LABEL = 1107;
inline constexpr int IDC_DATE_CHECK_LABEL = 1110;
inline constexpr int IDC_SCREEN_COPY_BUTTON = 1114;
inline constexpr int IDC_SETTINGS_LABEL = 1117;

extern const DialogTemplate kCalendarTemplate;
