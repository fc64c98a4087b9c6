// SPDX-License-Identifier: MIT
#include "keyboard/CalendarKeyboard.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

#include "calendars/CalendarOptions.h"
#include "core/DayDescription.h"
#include "core/GridCells.h"
#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "holidays/HolidayMarking.h"
#include "keyboard/KeyboardWindow.h"
#include "platform/MonthGridControl.h"

namespace {

// Gives the calendar window its keys: shortcuts that work across the window, and a mark that moves
// over the days of the grid. The mark is kept by the grid control, and MarkedCell() >= 0 is the
// one test for whether the keyboard is in the grid. ToggleGrid enters or leaves it, and
// eventFilter handles the grid's keys only while a day is marked. FirstDayCell and LastDayCell are
// worked out from the model at each call, so they hold after a change of month too.
constexpr int kMonthsInYear = 12;

}  // namespace

// This object and the shortcuts are children of the key window and are deleted with it. Later key
// presses use the window given here, so it must live as long.
CalendarKeyboard::CalendarKeyboard(KeyboardWindow& window)
    : QObject(window.KeyWindow()), m_window(window) {
    QWidget* keys = window.KeyWindow();
    const auto bind = [&](const QKeySequence& sequence, auto slot) {
        connect(new QShortcut(sequence, keys), &QShortcut::activated, this, slot);
    };
    bind(QKeySequence(Qt::Key_F6), [this] { ToggleGrid(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { ToggleGrid(); });
    bind(QKeySequence(Qt::Key_PageUp), [this] { ShowMonthOffset(-1); });
    bind(QKeySequence(Qt::Key_PageDown), [this] { ShowMonthOffset(1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { ShowMonthOffset(-kMonthsInYear); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { ShowMonthOffset(kMonthsInYear); });
    bind(QKeySequence(Qt::Key_F1), [this] { m_window.OpenHelp(); });
    window.DayGrid().installEventFilter(this);
    window.DayGrid().SetDayDescriptions([this](int cell) { return DescriptionOf(cell); });
}

int CalendarKeyboard::MarkedCell() const {
    return m_window.DayGrid().MarkedCell();
}

// A month without days gives kGridCells here and -1 in LastDayCell. The first then lies after the
// last, so range checks let no cell through, and EnterGrid and ShowMonthOffset recognise the case
// by that order.
int CalendarKeyboard::FirstDayCell() const {
    const MonthLayout layout = LayOutMonth(Model().Year(), Model().GridMonth());
    return layout.days > 0 ? CellOfDay(layout, 1) : kGridCells;
}

int CalendarKeyboard::LastDayCell() const {
    const MonthLayout layout = LayOutMonth(Model().Year(), Model().GridMonth());
    return layout.days > 0 ? CellOfDay(layout, layout.days) : -1;
}

void CalendarKeyboard::ToggleGrid() {
    if (MarkedCell() >= 0) {
        LeaveGrid();
    } else {
        EnterGrid();
    }
}

void CalendarKeyboard::EnterGrid() {
    if (FirstDayCell() > LastDayCell()) {
        return;
    }
    // Noted before a day is marked, so that LeaveGrid can give the focus back to where the user
    // was.
    m_returnFocus = m_window.KeyWindow()->focusWidget();
    // A negative cell means that today is not in the month shown; the mark then starts on the
    // first day.
    const int today = m_window.TodayCellShown();
    MarkCell(today >= 0 ? today : FirstDayCell());
}

void CalendarKeyboard::LeaveGrid() {
    if (m_returnFocus != nullptr) {
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    } else {
        m_window.FocusFirstControl();
    }
}

void CalendarKeyboard::MarkCell(int cell) {
    m_window.DayGrid().MarkCell(cell);
}

// Returns whether the key is one of the grid's, not whether the mark moved. With days in cells 3
// to 32 and seven columns, Down from 28 aims at 35 and the mark stays, but the key still counts as
// handled. Left and Right run on over the ends of rows.
bool CalendarKeyboard::MoveMark(int key) {
    const int cell = MarkedCell();
    int target = cell;
    switch (key) {
        case Qt::Key_Left:
            target = cell - 1;
            break;
        case Qt::Key_Right:
            target = cell + 1;
            break;
        case Qt::Key_Up:
            target = cell - kGridColumns;
            break;
        case Qt::Key_Down:
            target = cell + kGridColumns;
            break;
        case Qt::Key_Home:
            target = FirstDayCell();
            break;
        case Qt::Key_End:
            target = LastDayCell();
            break;
        default:
            return false;
    }
    // The mark stays on the month's days: a move past the first or last day goes nowhere.
    if (target >= FirstDayCell() && target <= LastDayCell()) {
        MarkCell(target);
    }
    return true;
}

// The month is put into the edits and confirmed, so the confirm's own rules decide; a mark in
// the grid stays on the same day where the new month has it, else on its last day.
void CalendarKeyboard::ShowMonthOffset(int months) {
    // Taken before the month changes, as the same cell can be another day afterwards.
    const int markedCell = MarkedCell();
    const int markedDay = markedCell >= 0 ? markedCell - FirstDayCell() + 1 : 0;
    const int month = std::clamp(Model().Month(), 1, kMonthsInYear);
    // Months are counted from year 0, so that steps cross years: January 2024 less one is 24287,
    // which is year 2023 and remainder 11, December. The wide type keeps a large year from
    // overflowing before the check below.
    const long long index =
        static_cast<long long>(Model().Year()) * kMonthsInYear + (month - 1) + months;
    if (index < 0 || index / kMonthsInYear > INT_MAX) {
        return;
    }
    m_window.ShowMonthByKeyboard(static_cast<int>(index / kMonthsInYear),
                                 static_cast<int>(index % kMonthsInYear) + 1);
    // The range is that of the month now shown. From day 31 into a month of 30 days the sum is one
    // past the last cell, so the mark goes to day 30.
    if (markedCell >= 0 && FirstDayCell() <= LastDayCell()) {
        MarkCell(std::min(FirstDayCell() + markedDay - 1, LastDayCell()));
    }
}

bool CalendarKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || MarkedCell() < 0) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Backtab arrives with Shift held, and keypad keys carry a modifier of their own, so both are
    // let through. Other combinations are not the grid's and are passed on.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier &&
        key->key() != Qt::Key_Backtab) {
        return QObject::eventFilter(watched, event);
    }
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_window.DayGrid().PressDay(MarkedCell());
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Taken here, so that Esc leaves the grid and goes no further, and Tab returns to the
            // former control instead of the next one.
            LeaveGrid();
            return true;
        default:
            return MoveMark(key->key()) || QObject::eventFilter(watched, event);
    }
}

// Cells outside the month have no description. With the first day in cell 3, cell 10 is day 8 in
// column 3, counted from 0.
QByteArray CalendarKeyboard::DescriptionOf(int cell) const {
    if (cell < FirstDayCell() || cell > LastDayCell()) {
        return {};
    }
    return DayDescription(Model().Month(), cell - FirstDayCell() + 1, cell % kGridColumns,
                          HolidayNameOfCell(Model().Year(), Model().Month(), cell),
                          Model().Text(cell), RokuyoOfCell(Model().Year(), Model().Month(), cell));
}
