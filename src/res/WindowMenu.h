// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Win.h"

// The items of the calendar window's own menu beyond Move, Minimise and Close. They arrive as
// system commands, whose low four bits are the window system's own, so every ID is a multiple
// of 16.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;
// The labels that react to a click, for the keyboard.
inline constexpr UINT IDM_SETTINGS = 0x0020;
inline constexpr UINT IDM_HELP = 0x0030;
inline constexpr UINT IDM_DATE_CHECK = 0x0040;
inline constexpr UINT IDM_VERSION = 0x0050;
inline constexpr UINT IDM_HOLIDAYS = 0x0060;
inline constexpr UINT IDM_PRINT = 0x0070;
inline constexpr UINT IDM_SAVE_PDF = 0x0080;
inline constexpr UINT IDM_SEARCH_SCHEDULES = 0x0090;
inline constexpr UINT IDM_EXPORT_ICALENDAR = 0x00A0;
inline constexpr UINT IDM_PUBLISH_CALDAV = 0x00B0;
