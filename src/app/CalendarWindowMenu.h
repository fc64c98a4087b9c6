// SPDX-License-Identifier: MIT
#pragma once

class CCalendarDlg;
class CMenu;

// Adds the calendar window's items to its window menu, after the window's own commands: the
// About item after a separator, then a separator and the items of the features, each group
// after a separator of its own. Each feature adds its items from its own folder; this list only
// places them.
void AddCalendarWindowMenu(CCalendarDlg& dlg, CMenu& menu);
