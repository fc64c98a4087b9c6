// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <array>

#include "core/GridCells.h"

class QIODevice;

// A month's schedule texts are kept in a file of their own, keyed by grid cell, not by day:
// line k + 1 holds the text of cell k, whichever day that cell shows in that month.

// "FNo" followed by the year and the month in decimal, without separator or padding, so that
// (2001, 1) and (200, 11) share the name "FNo20011".
QByteArray MonthFileName(int year, int month);

// The 37 cell texts of an open file, read as Windows text mode reads: a line ends at LF, a CR
// just before it belongs to the line end, and a lone CR stays in the text. Missing lines give
// empty texts; lines after the 37th are not read; a last line without line end is taken whole.
// A text ends at its first NUL byte, as the label it goes into shows a C string. Open the
// device without QIODevice::Text.
std::array<QByteArray, kGridCells> ReadMonthFile(QIODevice& device);

// The file's bytes: every text followed by CR LF, the last one included, always 37 lines: a
// line break inside a text (CR LF, a lone CR or LF) is written as one blank.
QByteArray FormatMonthFile(const std::array<QByteArray, kGridCells>& texts);
