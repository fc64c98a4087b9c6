// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "core/GridCells.h"
#include "platform/Control.h"
#include "platform/DialogTemplate.h"
#include "platform/LabelText.h"
#include "platform/Win.h"

class DialogUnits;
class MonthModel;

// The colours of one cell as the window decides them on every paint: the background of its day
// number and text, and the colour of each.
struct GridCellColors {
    COLORREF background;
    COLORREF dayNumber;
    COLORREF text;
};

// The month grid: the 37 cells (day number, schedule text, black frame) of the shown month,
// painted by one control that shows the month model and asks the window for each cell's colours
// on every paint. It is pixel for pixel what the day-number labels, the schedule labels and the
// frames drew, stacked as they were (day numbers over texts over frames), except that a text is
// drawn as it is (an & is an &) and a word too long for a line is broken at the cell's edge.
//
// A click on a day number, released over it, presses the day; a click anywhere else in the grid
// does nothing, and a right-click goes on to the window. Only the keyboard gives the grid the
// focus, and a focus mark then stands on one day number.
class MonthGridControl : public QWidget, public Control {
    Q_OBJECT

  public:
    MonthGridControl(CDialog* dialog, const ControlTemplate& t, const MonthGridTemplate& grid,
                     const DialogUnits& units, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override { return {}; }
    void SetText(const QByteArray&) override {}

    // The grid's rectangle in the dialog: the cells' rectangles joined.
    QRect DialogRect() const { return m_dialogRect; }
    const MonthGridTemplate& Template() const { return m_template; }

    // Shows the month and follows its changes.
    void SetModel(const MonthModel* model);
    void SetColors(std::function<GridCellColors(int cell)> colors);
    // The cell's colours as the window decides them now; every paint asks afresh.
    GridCellColors CellColors(int cell) const;
    // The day number's tooltip (a holiday's name); empty shows none.
    void SetDayToolTip(int cell, const QByteArray& text);
    QString DayToolTip(int cell) const;
    // The day's full reading for assistive technologies (date, weekday, holiday, schedule); empty
    // for a cell without a day.
    void SetDayDescriptions(std::function<QByteArray(int cell)> describe);
    QByteArray DayDescription(int cell) const;
    // A short note of the day drawn at the right of its day number's line (its 六曜), CP932;
    // none while the function is unset or gives an empty note.
    void SetDayNotes(std::function<QByteArray(int cell)> note);
    // Tells assistive technologies that the days' readings may read otherwise now.
    void DescriptionsChanged();

    // The day number shown in the cell ("1" … "31"), empty for a cell without a day.
    QByteArray DayText(int cell) const;
    // The schedule text as drawn in the cell.
    QString ShownText(int cell) const;
    // In the grid's own coordinates.
    QRect DayNumberRect(int cell) const;
    QRect TextRect(int cell) const;
    QRect FrameRect(int cell) const;
    // The column's weekday, and its header's rectangle in the dialog.
    QString ColumnHeader(int column) const;
    QRect ColumnHeaderRect(int column) const;

    // The cell of the focus mark, or -1 while the grid does not have the focus.
    int MarkedCell() const;
    // Gives the grid the focus with the mark on the cell.
    void MarkCell(int cell);
    // Does what a click on the cell's day number does.
    void PressDay(int cell);

  signals:
    void DayNumberPressed(int cell);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Cell {
        QRect dayNumber;
        QRect text;
        QRect frame;
        LabelText dayLabel;
        LabelText textLabel;
        QString toolTip;
    };

    void ShowMonth();
    void ShowTexts(int first, int last);
    int DayNumberAt(const QPoint& pos) const;
    void TellFocus();
    const Cell& CellAt(int cell) const { return m_cells[static_cast<std::size_t>(cell)]; }
    Cell& CellAt(int cell) { return m_cells[static_cast<std::size_t>(cell)]; }

    const MonthGridTemplate& m_template;
    QRect m_dialogRect;
    std::array<Cell, kGridCells> m_cells;
    std::array<QRect, kGridColumns> m_headerRects;
    const MonthModel* m_model = nullptr;
    std::function<GridCellColors(int)> m_colors;
    std::function<QByteArray(int)> m_describe;
    std::function<QByteArray(int)> m_note;
    int m_marked = 0;
    int m_pressed = -1;
};
