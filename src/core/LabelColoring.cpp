// SPDX-License-Identifier: MIT
#include "core/LabelColoring.h"

#include "core/GridCells.h"
#include "core/JapaneseHolidays.h"
#include "core/MonthGrid.h"

namespace {

// Decides a label's colour by a chain of early returns, so the order of the tests is the
// precedence. The month's layout is worked out again for each holiday question, and nothing is
// kept between calls.
constexpr RgbColor kSundayRed{255, 0, 0};
constexpr RgbColor kSaturdayBlue{0, 0, 255};

// Whether the cell of the shown month holds a holiday's day.
bool HolidayInCell(int year, int month, int cell) {
    // A blank cell gives day 0, which has no date to look up.
    const int day = DayOfCell(LayOutMonth(year, month), cell);
    return day != 0 && HolidayName(year, month, day) != nullptr;
}

}  // namespace

LabelColors DecideLabelColors(const LabelColoringInput& input) {
    // A day number with a cell outside the grid fails every test below and keeps the default
    // colour.
    const bool dayNumber =
        input.kind == LabelKind::DayNumber && input.cell >= 0 && input.cell < kGridCells;
    const bool todaysMonthShown =
        input.shownYear == input.today.year && input.shownMonth == input.today.month;
    // In a month that starts on weekday 3, the 10th is in cell 3 + 10 − 1 = 12.
    if (dayNumber && todaysMonthShown &&
        input.cell ==
            FirstWeekdayOfMonth(input.today.year, input.today.month) + input.today.day - 1) {
        return LabelColors{input.todayColor};
    }
    if (dayNumber && input.markHolidays &&
        HolidayInCell(input.shownYear, input.shownMonth, input.cell)) {
        return LabelColors{kSundayRed};
    }
    // −1 is no column, so a header is judged by its kind alone.
    const int column = dayNumber ? input.cell % kGridColumns : -1;
    if (input.kind == LabelKind::SundayHeader || column == kSundayColumn) {
        return LabelColors{kSundayRed};
    }
    if (input.kind == LabelKind::SaturdayHeader || column == kSaturdayColumn) {
        return LabelColors{kSaturdayBlue};
    }
    return LabelColors{};
}
