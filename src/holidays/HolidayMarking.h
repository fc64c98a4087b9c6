// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class MonthGridControl;
class WindowMenuItems;

// Japan's holidays on the calendar window, off unless "setini" turns them on: a holiday's day
// number is drawn in the Sunday red (the colour decision asks the holiday computation itself)
// and its name is the day number's tooltip. The window menu's check item turns the marking on
// and off.

// The name of the holiday in the cell of the month as the grid lays it out, in CP932, for the
// day number's tooltip and description; empty when marking is off or the cell's day is none.
QByteArray HolidayNameOfCell(int year, int month, int cell);

// Shows the holiday names of the month as the tooltips of the grid's 37 day numbers, or none
// while marking is off. Runs whenever a month is laid out and after the item is chosen.
void ShowHolidayMarking(MonthGridControl& grid, int year, int month);

// The check item 「祝日を表示する(&H)」: it turns the marking over, has the window show it and
// remembers the choice in "setini"; a failed save is told as the colour save's is, and the
// window still shows the choice.
void AddHolidayItems(WindowMenuItems& items);
