// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DialogTemplate.h"

// The schedule input dialog (template 132). Buttons 1 and 2 are IDOK and IDCANCEL.
inline constexpr int IDD_SCHEDULE_INPUT = 132;
inline constexpr int IDC_SCHEDULE_COMBO = 1112;
inline constexpr int IDC_DELETE_SCHEDULE_BUTTON = 3;
inline constexpr int IDC_DAY_NUMBER_LABEL = 1113;
inline constexpr int IDC_ADD_PHRASE_BUTTON = 1114;
inline constexpr int IDC_REMOVE_PHRASE_BUTTON = 1115;

extern const DialogTemplate kScheduleInputTemplate;
