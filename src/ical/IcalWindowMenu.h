// SPDX-License-Identifier: MIT
#pragma once

class WindowMenuItems;

// The window menu's 「iCalendar 形式で書き出す(&E)...」 and 「CalDAV と同期(&Y)...」: every month
// file of the data folder, written to one file or synced both ways with a calendar server.
void AddIcalItems(WindowMenuItems& items);
