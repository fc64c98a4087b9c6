#pragma once

#include <QByteArray>

// The program-wide state that keeps three things together: the month shown in the grid, the
// year and month standing in the edits, and the texts on disk. The first three flags are 0 or 1;
// the last three are 0 or 111, and the rules compare with exactly these values.
extern int g_scheduleModified;
extern int g_scheduleDeleted;
extern int g_monthSaved;
extern int g_justConfirmed;
extern int g_confirmPending;
extern int g_editTouched;

inline constexpr int kFlagSet = 1;
inline constexpr int kMarkSet = 111;

// The edits' texts when they last gained the focus (base) and at the last accepted day click
// (edited). CP932 bytes, compared byte by byte.
extern QByteArray g_baseYearText;
extern QByteArray g_baseMonthText;
extern QByteArray g_editedYearText;
extern QByteArray g_editedMonthText;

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

// Restores the state of program start, for tests.
void ResetChangeTracking();
