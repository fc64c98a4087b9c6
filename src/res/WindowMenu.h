#pragma once

// The calendar window's own menu items beyond the About item, as system commands; the low four
// bits of a system command are the window system's own, so each ID is a multiple of 16.
inline constexpr unsigned IDM_PRINT = 0x0070;
inline constexpr unsigned IDM_SAVE_PDF = 0x0080;
