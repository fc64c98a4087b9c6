// SPDX-License-Identifier: MIT
#pragma once

#include "core/ChangeTracking.h"

class MonthWindow;

// The change-tracking rules (core/ChangeTracking.h) applied to the calendar window, run by the
// handlers as their first steps: each reads the year and month edits, shows the message its
// rule decides and puts back the texts it names; true lets the handler go on.

bool AcceptDayClick(MonthWindow& window);
bool AcceptSave(MonthWindow& window);
bool AcceptConfirm(MonthWindow& window);
// True when the window may close, after asking while texts are unsaved.
bool AllowClose(MonthWindow& window);
