// SPDX-License-Identifier: MIT
#pragma once

class WindowMenuItems;

// The window menu's 「iCalendar 形式で書き出す(&E)...」 and 「CalDAV に公開(&D)...」: every month
// file of the data folder, written to one file or published to a calendar server.
void AddIcalItems(WindowMenuItems& items);
