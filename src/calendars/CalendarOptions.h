// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/Today.h"

class WindowMenuItems;

// The era year (和暦) and the 六曜 on the calendar window, each off unless "setini" turns it on
// and turned over by its window-menu item. With the era shown, the today banner gives the era
// year in place of the four-digit year; the year edit keeps the Gregorian year, which the month
// files are named by. A day's 六曜 is part of its reading for screen readers.

// The two check items. Choosing one turns the option over, has the window show it at once and
// remembers it in "setini" (a failed save is told as the colour save's is, and the window still
// shows the choice).
void AddCalendarOptionItems(WindowMenuItems& items);

// The today banner as the options have it shown.
QByteArray TodayBanner(const LocalDate& today);

// What a screen reader says of a newly shown month: 「令和8年6月」 with the era shown, else
// 「2026年6月」; in CP932.
QByteArray ShownMonthReading(int year, int month);

// The 六曜 of the day in the cell of the month as the grid lays it out, in CP932, for the day's
// reading; empty when the 六曜 are not shown or the cell has no day or none is known for it.
QByteArray RokuyoOfCell(int year, int month, int cell);
