// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class CMenu;
class HolidayWindow;

// Japan's holidays on the calendar window, off unless "setini" turns them on: a holiday's day
// number is drawn in the Sunday red (the colour decision asks the holiday computation itself)
// and its name is the day number's tooltip. The window menu's item turns the marking on and off.

// The name of the holiday in the cell of the month as the grid lays it out, in CP932, for the
// day number's tooltip and description; empty when marking is off or the cell's day is none.
QByteArray HolidayNameOfCell(int year, int month, int cell);

// Appends the window menu's item; ShowHolidayMarking sets its check mark.
void AppendHolidayMarkingItem(CMenu& menu);

// Shows whether holidays are marked: the menu item's check mark, and the holiday names of the
// month as the tooltips of the 37 day numbers. Runs whenever a month is laid out and after the
// item is chosen.
void ShowHolidayMarking(HolidayWindow& window, int year, int month);

// The menu item: turns the marking over, repaints the window and remembers the choice in
// "setini"; a failed save is told as the colour save's is, and the window still shows the choice.
void ToggleHolidayMarking(HolidayWindow& window);
