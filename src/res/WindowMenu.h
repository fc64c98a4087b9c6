#pragma once

#include "platform/Win.h"

// The calendar window's own menu items beyond the About item, as system commands; the low four
// bits of a system command are the window system's own, so each ID is a multiple of 16.
inline constexpr UINT IDM_HOLIDAYS = 0x0060;
