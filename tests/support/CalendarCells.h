// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QPoint>
#include <QString>

class CCalendarDlg;
class CDialog;
class ScriptedUi;

// The 37 cells' texts as the month tests lay them out in files and read them off the window.

// The cell of the 3rd on the tests' usual today, 2 May 2006: May 2006 starts on a Monday.
inline constexpr int kCellOfThe3rd = 3;

// The texts as lines of a month file.
QByteArray Lines(const QByteArrayList& texts, const QByteArray& lineEnd = "\r\n");
// The texts followed by empty ones up to the 37 cells.
QByteArrayList Padded(QByteArrayList texts);
// The texts of the 37 cells, as the month model holds them.
QByteArrayList ScheduleTexts(CCalendarDlg& dlg);

// A real mouse click on the control.
void Click(CDialog& dlg, int id);
// A real mouse click on the middle of the cell's day number in the grid.
void ClickDayNumber(CCalendarDlg& dlg, int cell);
// Where a real mouse click on the cell's part lands, in the grid's coordinates.
QPoint DayNumberPoint(CCalendarDlg& dlg, int cell);
// Registers the text in the cell as the user does: a click on the cell's day number, the text
// typed into the input dialog, and its register button.
void Register(CCalendarDlg& dlg, ScriptedUi& ui, int cell, const QString& text);
