// SPDX-License-Identifier: MIT
#pragma once

class WindowMenuItems;

// The window menu's 「印刷(&P)...」 and 「PDF に保存(&F)...」: both print the month the window
// shows, with the texts it shows, saved or not.
void AddPrintItems(WindowMenuItems& items);
