#pragma once

#include "core/ChangeTracking.h"

class CDialog;

// The four rules, run by the handlers as their first steps. Each shows its own message boxes on
// the window and changes exactly what it states; true lets the handler go on.

// Rule 1, a day click: refused while a changed year or month waits for the confirm.
bool AcceptDayClick(CDialog& wnd);
// Rule 2, the save: refused the same way, and when the edits were changed since they last gained
// the focus (they are then put back). The unsaved state is left as it is: only MarkMonthSaved
// clears it, once the month file has been written completely.
bool AcceptSave(CDialog& wnd);
void MarkMonthSaved();
// Rule 3, the confirm: refused while registered or deleted texts are unsaved; the edits then
// go back to the year and month of the last accepted day click.
bool AcceptConfirm(CDialog& wnd);
// Rule 4, the close: true when the window may close, after asking while texts are unsaved.
bool AllowClose(CDialog& wnd);
