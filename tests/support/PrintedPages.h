// SPDX-License-Identifier: MIT
#pragma once

#include <QPageLayout>
#include <QString>

#include "print/PrintLibrary.h"
#include "print/page/MonthPageLayout.h"

// The printed month's geometry in PDF points, from the page's top left, as the print library
// lays it out on a page: where to look for a cell's day number and text.
MonthPageLayout LayoutInPoints(const QPageLayout& page);
// A4 landscape with 10 mm margins, the page a PDF is written on.
QPageLayout DefaultPdfPage();

// A month to print with the texts in the cells; the rest empty. Today is 2 May 2006 in pink
// unless changed.
PrintedMonth SampleMonth(int year, int month, const std::vector<std::pair<int, QString>>& texts);

// Points the print library's loader at the module of this build.
void UseBuiltPrintLibrary();
