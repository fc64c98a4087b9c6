// SPDX-License-Identifier: MIT
#include "print/page/MonthPageLayout.h"

#include <algorithm>

#include "core/GridCells.h"

namespace {

// 37 cells need six rows; the last row holds two cells.
constexpr int kRows = (kGridCells + kGridColumns - 1) / kGridColumns;
// The title and header shares are parts of the area's height, the day number's share is a part of
// a row's height, and the padding's a part of the cell's shorter side.
constexpr qreal kTitleShare = 0.10;
constexpr qreal kHeaderShare = 0.06;
constexpr qreal kDayNumberShare = 0.24;
constexpr qreal kPaddingShare = 0.04;
// A holiday name's line, as a multiple of its type size.
constexpr qreal kHolidayLineShare = 1.3;

}  // namespace

// The title, the header and six rows add up to the area's height. An area 700 wide and 500 high
// gives a title of 50, a header of 30, rows of 420 / 6 = 70 and columns of 100.
MonthPageLayout::MonthPageLayout(const QRectF& area)
    : m_area(area),
      m_titleHeight(area.height() * kTitleShare),
      m_headerHeight(area.height() * kHeaderShare),
      m_rowHeight(area.height() * (1 - kTitleShare - kHeaderShare) / kRows),
      m_columnWidth(area.width() / kGridColumns) {}

QRectF MonthPageLayout::TitleRect() const {
    return QRectF(m_area.left(), m_area.top(), m_area.width(), m_titleHeight);
}

QRectF MonthPageLayout::HeaderRect(int column) const {
    return QRectF(m_area.left() + column * m_columnWidth, m_area.top() + m_titleHeight,
                  m_columnWidth, m_headerHeight);
}

// Cells run row by row from 0. In a 700 by 500 area, cell 36 is in row 5, column 1: its left is
// 100, its top 50 + 30 + 5 * 70 = 430, and its bottom meets the area's at 500.
QRectF MonthPageLayout::CellRect(int cell) const {
    const int row = cell / kGridColumns;
    const int column = cell % kGridColumns;
    return QRectF(m_area.left() + column * m_columnWidth,
                  m_area.top() + m_titleHeight + m_headerHeight + row * m_rowHeight, m_columnWidth,
                  m_rowHeight);
}

QRectF MonthPageLayout::DayNumberRect(int cell) const {
    const QRectF box = CellRect(cell);
    const qreal padding = Padding();
    return QRectF(box.left() + padding, box.top(), box.width() - 2 * padding,
                  box.height() * kDayNumberShare);
}

QRectF MonthPageLayout::TextRect(int cell) const {
    const QRectF box = CellRect(cell);
    const qreal padding = Padding();
    const qreal top = box.top() + box.height() * kDayNumberShare;
    return QRectF(box.left() + padding, top, box.width() - 2 * padding,
                  box.bottom() - top - padding);
}

QRectF MonthPageLayout::HolidayNameRect(int cell) const {
    QRectF rect = TextRect(cell);
    rect.setHeight(HolidayNameSize() * kHolidayLineShare);
    return rect;
}

// setTop moves the upper edge alone, so the bottom stays inside the cell and the room shrinks by
// the name's line. In a cell of 100 by 70 the height falls from 50.4 to about 39.2.
QRectF MonthPageLayout::TextRectUnderHolidayName(int cell) const {
    QRectF rect = TextRect(cell);
    rect.setTop(HolidayNameRect(cell).bottom());
    return rect;
}

qreal MonthPageLayout::TitleSize() const {
    return m_titleHeight * 0.55;
}

qreal MonthPageLayout::HeaderSize() const {
    return std::min(m_headerHeight * 0.6, m_columnWidth * 0.4);
}

qreal MonthPageLayout::DayNumberSize() const {
    return std::min(m_rowHeight * kDayNumberShare * 0.8, m_columnWidth * 0.2);
}

// The smaller of the two limits wins, so type fits both flat and narrow cells: a cell of 100 by 70
// gives min(11.9, 11.5) = 11.5. HolidayNameSize, and through it the holiday's line, follows any
// change here.
qreal MonthPageLayout::TextSize() const {
    return std::min(m_rowHeight * 0.17, m_columnWidth * 0.115);
}

qreal MonthPageLayout::RokuyoSize() const {
    return DayNumberSize() * 0.6;
}

qreal MonthPageLayout::HolidayNameSize() const {
    return TextSize() * 0.75;
}

qreal MonthPageLayout::Padding() const {
    return std::min(m_columnWidth, m_rowHeight) * kPaddingShare;
}
