// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/GridCells.h"

// Calendar arithmetic of the month grid: 37 cells in seven columns, Sunday first. Cell c lies in
// row c / 7 and column c % 7, and a weekday number (0 = Sunday … 6 = Saturday) is a column.
// The calendar covers the years 0 and above and the months 1–12; month 0 is a legal input with
// no days. Every function gives a defined result for any int, and no layout ever reaches a cell
// outside 0 … kGridCells − 1.

// The last of three tests decides: divisible by 4 is leap, then by 100 is not, then by 400 is.
// Remainders take the sign of the year, so −Y answers as Y does.
bool IsLeapYear(int year);

// Length of the month in the year; 0 for month 0 and for any month outside 1–12.
int DaysInMonth(int year, int month);

// Weekday of 1 January: the Gregorian calendar extended backwards for years 1 and above, Sunday
// for year 0. A year below 0 has its (negative) remainder taken into 0–6 by adding 7.
int FirstWeekdayOfYear(int year);

// Weekday of the 1st of the month, which is also the cell of day 1. A month outside 1–12
// counts no days before it and so answers with the weekday of 1 January.
int FirstWeekdayOfMonth(int year, int month);

// Where a month's day numbers go: day d (1 … days) is in cell firstWeekday + d − 1.
struct MonthLayout {
    int firstWeekday;
    int days;
    bool leapYear;
};

MonthLayout LayOutMonth(int year, int month);

// The cell of the day, or −1 when the day is not in the month or its cell is not in the grid.
int CellOfDay(const MonthLayout& layout, int day);

// The day the cell shows, or 0 for a cell before or after the month or outside the grid: the
// day whose CellOfDay is the cell.
int DayOfCell(const MonthLayout& layout, int cell);

// The value as printf writes it with this format, which holds exactly one int conversion
// ("%d", "%2d", "%4d", "FNo%d"): the program's numbers are written the printf way.
QByteArray FormatInt(const char* printfFormat, int value);

// "本日は  %4d年%2d月%2d  です。" filled with the date, numbers as printf writes them.
QByteArray TodayBannerText(int year, int month, int day);

// Shown for every leap year laid out.
QByteArray LeapYearMessage();
