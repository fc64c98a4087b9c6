// SPDX-License-Identifier: MIT
#include "platform/MonthGridControl.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QToolTip>

#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "platform/DayNotePainting.h"
#include "platform/Dialog.h"
#include "platform/FrameEdges.h"
#include "platform/Gdi.h"
#include "platform/WindowGeometry.h"

namespace {

// A cell's text shows its first 64 KiB at most, as the schedule labels did: no text fits a cell
// that is longer, and a text of any length costs no more than this to show.
constexpr qsizetype kShownBytes = 64 * 1024;

constexpr LabelLook kDayNumberLook{false, false, false};
constexpr LabelLook kTextLook{false, true, true};

QRect ToPixels(const DialogUnits& units, const UnitRect& r) {
    return units.Rect(r.x, r.y, r.width, r.height);
}

// The KeptText is temporary: the caller keeps just the shortened, decoded string, not the model's
// bytes.
QString Shown(const QByteArray& bytes) {
    KeptText text;
    text.SetShowingPrefix(bytes, kShownBytes);
    return text.Shown();
}

}  // namespace

// Works in two passes. The first turns the template's units into pixels in the dialog's
// coordinates and joins them into m_dialogRect; the second moves each cell to the grid's own
// coordinates, which is possible only once the joined rectangle's corner is known. The header
// rectangles stay in the dialog's coordinates.
MonthGridControl::MonthGridControl(CDialog* dialog, const ControlTemplate& t,
                                   const MonthGridTemplate& grid, const DialogUnits& units,
                                   QWidget* parent)
    : QWidget(parent), Control(dialog, t.id), m_template(grid) {
    // Keeps clicks and the Tab key from giving the grid the focus; MarkCell() can still set it by
    // calling setFocus().
    setFocusPolicy(Qt::NoFocus);
    // Bounded by both sizes: if the template has fewer cells, the rest keep empty rectangles,
    // which are never hit.
    for (std::size_t cell = 0; cell < m_cells.size() && cell < grid.cells.size(); ++cell) {
        const GridCellTemplate& c = grid.cells[cell];
        m_cells[cell].dayNumber = ToPixels(units, c.dayNumber);
        m_cells[cell].text = ToPixels(units, c.text);
        m_cells[cell].frame = ToPixels(units, c.frame);
        m_dialogRect |= m_cells[cell].dayNumber | m_cells[cell].text | m_cells[cell].frame;
    }
    for (std::size_t column = 0;
         column < m_headerRects.size() && column < grid.columnHeaders.size(); ++column) {
        m_headerRects[column] = ToPixels(units, grid.columnHeaders[column].rect);
    }
    // Only the cells are the grid: a click between and below them reaches the controls there.
    QRegion mask;
    // With a joined rectangle starting at (10, 40), for example, a frame at (30, 50) moves to (20,
    // 10).
    for (Cell& cell : m_cells) {
        cell.dayNumber.translate(-m_dialogRect.topLeft());
        cell.text.translate(-m_dialogRect.topLeft());
        cell.frame.translate(-m_dialogRect.topLeft());
        mask |= QRegion(cell.frame) | QRegion(cell.dayNumber) | QRegion(cell.text);
    }
    setMask(mask);
}

// The model must not be null, and only its pointer is kept. The signals report later changes, so
// the month it holds now is shown by the direct call at the end.
void MonthGridControl::SetModel(const MonthModel* model) {
    m_model = model;
    connect(model, &MonthModel::MonthShown, this, [this] { ShowMonth(); });
    connect(model, &MonthModel::TextsChanged, this,
            [this](int first, int last) { ShowTexts(first, last); });
    ShowMonth();
}

void MonthGridControl::SetColors(std::function<GridCellColors(int cell)> colors) {
    m_colors = std::move(colors);
    update();
}

// Until SetColors() has supplied a function, the system's dialog and text colours stand in.
GridCellColors MonthGridControl::CellColors(int cell) const {
    if (m_colors) {
        return m_colors(cell);
    }
    return {GetSysColorDialog(), GetSysColorWindowText(), GetSysColorWindowText()};
}

// Kept decoded and looked up when the pointer rests on the day number, so nothing needs
// repainting. A cell out of range is ignored.
void MonthGridControl::SetDayToolTip(int cell, const QByteArray& text) {
    if (cell >= 0 && cell < kGridCells) {
        CellAt(cell).toolTip = FromCp932(text);
    }
}

QString MonthGridControl::DayToolTip(int cell) const {
    return cell >= 0 && cell < kGridCells ? CellAt(cell).toolTip : QString();
}

void MonthGridControl::SetDayDescriptions(std::function<QByteArray(int cell)> describe) {
    m_describe = std::move(describe);
}

// The function is called while painting; setting it schedules no repaint, so the notes appear when
// the day numbers are next painted.
void MonthGridControl::SetDayNotes(std::function<QByteArray(int cell)> note) {
    m_note = std::move(note);
}

QByteArray MonthGridControl::DayDescription(int cell) const {
    return m_describe && cell >= 0 && cell < kGridCells ? m_describe(cell) : QByteArray();
}

// Sends one event per cell, since an event names a single child; the child index is the cell
// number, as in MonthGridAccessible. With no accessibility client active, none of the events are
// built.
void MonthGridControl::DescriptionsChanged() {
    if (!QAccessible::isActive()) {
        return;
    }
    for (int cell = 0; cell < kGridCells; ++cell) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        event.setChild(cell);
        QAccessible::updateAccessibility(&event);
    }
}

QByteArray MonthGridControl::DayText(int cell) const {
    return cell >= 0 && cell < kGridCells ? ToCp932(CellAt(cell).dayLabel.Text()) : QByteArray();
}

QString MonthGridControl::ShownText(int cell) const {
    return cell >= 0 && cell < kGridCells ? CellAt(cell).textLabel.Text() : QString();
}

QRect MonthGridControl::DayNumberRect(int cell) const {
    return cell >= 0 && cell < kGridCells ? CellAt(cell).dayNumber : QRect();
}

QRect MonthGridControl::TextRect(int cell) const {
    return cell >= 0 && cell < kGridCells ? CellAt(cell).text : QRect();
}

QRect MonthGridControl::FrameRect(int cell) const {
    return cell >= 0 && cell < kGridCells ? CellAt(cell).frame : QRect();
}

// The check for a negative column has to come first: cast to an unsigned size it would become a
// huge number.
QString MonthGridControl::ColumnHeader(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < m_template.columnHeaders.size()
               ? FromCp932(mb(m_template.columnHeaders[static_cast<std::size_t>(column)].text))
               : QString();
}

QRect MonthGridControl::ColumnHeaderRect(int column) const {
    return column >= 0 && column < kGridColumns ? m_headerRects[static_cast<std::size_t>(column)]
                                                : QRect();
}

// m_marked keeps its cell while the focus is elsewhere, so callers learn from the -1 here that no
// mark is showing.
int MonthGridControl::MarkedCell() const {
    return hasFocus() ? m_marked : -1;
}

void MonthGridControl::MarkCell(int cell) {
    if (cell < 0 || cell >= kGridCells) {
        return;
    }
    // Both the old and the new day number need repainting, or the old mark would stay on the
    // screen.
    update(CellAt(m_marked).dayNumber);
    m_marked = cell;
    update(CellAt(m_marked).dayNumber);
    // After the focus event Qt sends for the grid itself, so that the day is what has it last.
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    // Needed even when the grid already had the focus: moving the mark from one day to another
    // causes no focus event in Qt.
    TellFocus();
}

// Mouse clicks and the accessible press action both end here, so the signal always carries a valid
// cell.
void MonthGridControl::PressDay(int cell) {
    if (cell >= 0 && cell < kGridCells) {
        emit DayNumberPressed(cell);
    }
}

void MonthGridControl::ShowMonth() {
    const MonthLayout layout = LayOutMonth(m_model->Year(), m_model->GridMonth());
    for (int cell = 0; cell < kGridCells; ++cell) {
        const int day = DayOfCell(layout, cell);
        // A day of 0 means that the cell has no day in this month; its label is emptied, which
        // also makes DayText() empty.
        CellAt(cell).dayLabel.SetText(day != 0 ? QString::number(day) : QString());
    }
    ShowTexts(0, kGridCells - 1);
    // ShowTexts() repaints just the text rectangles; the day numbers changed as well.
    update();
}

// Both ends are included and limited to the grid: (-1, 40) covers cells 0 to 36.
void MonthGridControl::ShowTexts(int first, int last) {
    for (int cell = std::max(first, 0); cell <= last && cell < kGridCells; ++cell) {
        CellAt(cell).textLabel.SetText(Shown(m_model->Text(cell)));
        update(CellAt(cell).text);
    }
    // A text change can change what any day's reading says.
    Dialog()->AccessibleTextsChanged();
}

// Only the day-number rectangle counts, so a point on the schedule text gives -1, while a cell
// without a day is still found.
int MonthGridControl::DayNumberAt(const QPoint& pos) const {
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (CellAt(cell).dayNumber.contains(pos)) {
            return cell;
        }
    }
    return -1;
}

// The event names the grid and, as its child, the marked cell, so the day is announced and not the
// whole grid. Call it only while the grid has the focus.
void MonthGridControl::TellFocus() {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(m_marked);
        QAccessible::updateAccessibility(&event);
    }
}

// The day numbers lie over the texts, and the texts over the frames, as the controls they stand
// for were stacked; each is painted in its colours of the moment.
void MonthGridControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& dirty = event->region();
    // The frames come first because the texts and day numbers fill their backgrounds over them.
    // Each pass skips what the dirty region does not touch.
    for (const Cell& cell : m_cells) {
        if (dirty.intersects(cell.frame)) {
            FillEdges(painter, cell.frame, Qt::black, Qt::black);
        }
    }
    // Holds the colours for this one paint: the window is asked at most once per cell, and the
    // cell's text and day number use the same answer. The next paint starts empty and asks again.
    std::array<std::optional<GridCellColors>, kGridCells> colors;
    const auto colorsOf = [&](int cell) {
        auto& asked = colors[static_cast<std::size_t>(cell)];
        if (!asked) {
            asked = CellColors(cell);
        }
        return *asked;
    };
    const auto paintLabel = [&](LabelText& label, const QRect& r, const LabelLook& look,
                                COLORREF background, COLORREF color) {
        // The background is filled before the check for an empty text, so that a cell that lost
        // its text is wiped clean.
        painter.fillRect(r, ToQColor(background));
        if (label.Text().isEmpty()) {
            return;
        }
        // The label paints from (0, 0), so the origin moves to its rectangle and the clip keeps
        // long text inside it. Restoring the painter stops both from carrying over to the next
        // label.
        painter.save();
        painter.translate(r.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), r.size()));
        label.Paint(painter, *this, r.size(), look, ToQColor(color));
        painter.restore();
    };
    for (int cell = 0; cell < kGridCells; ++cell) {
        Cell& c = CellAt(cell);
        if (dirty.intersects(c.text)) {
            const GridCellColors shown = colorsOf(cell);
            paintLabel(c.textLabel, c.text, kTextLook, shown.background, shown.text);
        }
    }
    // A loop of its own, so that every text is down before the first day number is painted; in one
    // loop a later cell's text could cover an earlier day number.
    for (int cell = 0; cell < kGridCells; ++cell) {
        Cell& c = CellAt(cell);
        if (dirty.intersects(c.dayNumber)) {
            const GridCellColors shown = colorsOf(cell);
            paintLabel(c.dayLabel, c.dayNumber, kDayNumberLook, shown.background, shown.dayNumber);
            // Painted after the label, whose background fill would otherwise erase it.
            if (m_note) {
                PaintDayNote(painter, c.dayNumber, ToQColor(shown.dayNumber),
                             FromCp932(m_note(cell)));
            }
        }
    }
    // Last, so that no background covers the mark. It is given the day-number rectangle, the area
    // that MarkCell() and the focus events repaint.
    if (hasFocus()) {
        DrawFocusMark(painter, *this, CellAt(m_marked).dayNumber);
    }
}

bool MonthGridControl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int cell = DayNumberAt(help->pos());
        if (cell >= 0 && !CellAt(cell).toolTip.isEmpty()) {
            // The rectangle passed to Qt makes the tip disappear as soon as the pointer leaves
            // this day number.
            QToolTip::showText(help->globalPos(), CellAt(cell).toolTip, this,
                               CellAt(cell).dayNumber);
        } else {
            // Removes a tip left from another day. Ignoring the event lets Qt offer it to the
            // parent widget.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MonthGridControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // The base class ignores the event, and so the window receives it.
        QWidget::mousePressEvent(event);
        return;
    }
    // Stores -1 when the press misses the day numbers. Accepting the event in that case too keeps
    // a left click on the grid from reaching the window.
    m_pressed = DayNumberAt(event->position().toPoint());
    event->accept();
}

void MonthGridControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before anything else, so that a press counts once at most. Pressing on cell 5 and
    // releasing on cell 6 does nothing.
    const int pressed = std::exchange(m_pressed, -1);
    event->accept();
    if (pressed >= 0 && DayNumberAt(event->position().toPoint()) == pressed) {
        PressDay(pressed);
    }
}

// The window back in front gives the focus back to the grid; the day follows Qt's focus event
// for the grid.
void MonthGridControl::focusInEvent(QFocusEvent* event) {
    update(CellAt(m_marked).dayNumber);
    // For other reasons no announcement is made here: MarkCell() makes its own after setting the
    // focus.
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        QTimer::singleShot(0, this, [this] {
            // The focus may have moved on before the timer fires.
            if (hasFocus()) {
                TellFocus();
            }
        });
    }
    QWidget::focusInEvent(event);
}

// Erases the mark; m_marked stays, so the mark is on the same day when the focus returns.
void MonthGridControl::focusOutEvent(QFocusEvent* event) {
    update(CellAt(m_marked).dayNumber);
    QWidget::focusOutEvent(event);
}

// The labels are invalidated before the next paint. No update() is needed, as
// QWidget::changeEvent() schedules a repaint for a font change.
void MonthGridControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        for (Cell& cell : m_cells) {
            cell.dayLabel.Invalidate();
            cell.textLabel.Invalidate();
        }
    }
    QWidget::changeEvent(event);
}
