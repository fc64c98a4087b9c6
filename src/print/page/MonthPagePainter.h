// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>

#include <array>

#include "print/MonthPageData.h"

class QPainter;

// Draws one month onto any paint device that pages (a printer, a PDF writer) as text and
// lines: the title 「2006年 5月」 (「2027年（令和9年）1月」 with the era shown), the weekday
// header, the 37 cells with their day numbers (each day's 六曜 at the right when shown, a
// holiday's name below in small type when holidays are marked) and their schedule texts wrapped
// inside the cell. The colours come from the same decision as the
// calendar window's; the paper stays white, as the window's background is a screen setting.
class MonthPagePainter {
  public:
    explicit MonthPagePainter(const OkurimoMonthPage& page);

    // Fills the area (device units of the painter's device) with the month.
    void Paint(QPainter& painter, const QRectF& area) const;

    // The title the page shows, also the PDF's document title.
    QString Title() const;

  private:
    // The holiday name of the day of the month when holidays are marked, else null.
    const char8_t* HolidayNameOf(int day) const;

    OkurimoMonthPage m_page;
    std::array<QString, kOkurimoPageCells> m_texts;
};
