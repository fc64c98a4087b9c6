// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DialogTemplate.h"

// The calendar window (template 102). The day-number labels are 1001–1037 and the schedule
// labels 1052–1088; res/CalendarGridIds.h gives the labels of each grid cell.
inline constexpr int IDD_CALENDAR = 102;
inline constexpr int IDC_CONFIRM_BUTTON = 1047;
inline constexpr int IDC_MONTH_EDIT = 1043;
inline constexpr int IDC_MONTH_SPIN = 1098;
inline constexpr int IDC_YEAR_EDIT = 1044;
inline constexpr int IDC_YEAR_SPIN = 1046;
inline constexpr int IDC_TODAY_BANNER = 1099;
inline constexpr int IDC_FIRST_DAY_LABEL = 1001;
inline constexpr int IDC_LAST_DAY_LABEL = 1037;
inline constexpr int IDC_SAVE_BUTTON = 1050;
inline constexpr int IDC_FIRST_SCHEDULE_LABEL = 1052;
inline constexpr int IDC_LAST_SCHEDULE_LABEL = 1088;
inline constexpr int IDC_SUNDAY_HEADER = 1115;
inline constexpr int IDC_SATURDAY_HEADER = 1116;
inline constexpr int IDC_HELP_LABEL = 1105;
inline constexpr int IDC_VERSION_LABEL = 1106;
inline constexpr int IDC_LEAP_YEAR_LABEL = 1107;
inline constexpr int IDC_DATE_CHECK_LABEL = 1110;
inline constexpr int IDC_SCREEN_COPY_BUTTON = 1114;
inline constexpr int IDC_SETTINGS_LABEL = 1117;

extern const DialogTemplate kCalendarTemplate;
