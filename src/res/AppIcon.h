// SPDX-License-Identifier: MIT
#pragma once

// Icon 128, drawn for this program: a 32×32 and a 16×16 picture of 16 colours, as XPM data.
inline constexpr int IDR_MAINFRAME = 128;

extern const char* const kAppIcon32[];
extern const char* const kAppIcon16[];
