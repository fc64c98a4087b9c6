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

// Restores the state of program start, for tests.
void ResetChangeTracking();
