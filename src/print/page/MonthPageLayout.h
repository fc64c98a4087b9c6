// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>

// Where each part of the printed month goes on a page: the title line, the weekday header and
// the 37 cells in seven columns, Sunday first, filling the area given (the page's printable
// part). The geometry scales with the area alone, so a page of any size or orientation is
// filled the same way, and the same layout in PDF points tells the tests where a cell is.
class MonthPageLayout {
  public:
    explicit MonthPageLayout(const QRectF& area);

    QRectF TitleRect() const;
    QRectF HeaderRect(int column) const;
    QRectF CellRect(int cell) const;
    // The day number's line at the top of the cell, and the room below it for the text.
    QRectF DayNumberRect(int cell) const;
    QRectF TextRect(int cell) const;
    // A holiday's name, in small type, takes the top of the text's room; the text goes below.
    QRectF HolidayNameRect(int cell) const;
    QRectF TextRectUnderHolidayName(int cell) const;

    // Font heights in the area's units; a schedule text starts at TextSize and is made smaller
    // until it fits its cell.
    qreal TitleSize() const;
    qreal HeaderSize() const;
    qreal DayNumberSize() const;
    qreal TextSize() const;
    // The 六曜 at the right of the day number's line, and a holiday's name.
    qreal RokuyoSize() const;
    qreal HolidayNameSize() const;

  private:
    qreal Padding() const;

    QRectF m_area;
    qreal m_titleHeight;
    qreal m_headerHeight;
    qreal m_rowHeight;
    qreal m_columnWidth;
};
