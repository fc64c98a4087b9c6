// SPDX-License-Identifier: MIT
#pragma once

class WindowMenuItems;

// The window menu's 「予定の検索(&S)...」: the search window beside the calendar, whose chosen
// month the calendar window shows.
void AddSearchItems(WindowMenuItems& items);
