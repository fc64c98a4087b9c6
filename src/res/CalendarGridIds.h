// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/GridCells.h"
#include "platform/DialogTemplate.h"
#include "res/CalendarResource.h"

// Which labels of the calendar window show a grid cell. The core counts cells only; the window
// reaches a cell's labels through these IDs.

// The day-number label of the cell, laid down in cell order in the template: the first row's Sunday
// to Tuesday labels are 1003, 1001 and 1002, every later cell c holds 1001 + c; −1 for a cell
// outside the grid.
constexpr int DayLabelId(int cell) {
    constexpr std::array<int, 3> kFirstThree{IDC_FIRST_DAY_LABEL + 2, IDC_FIRST_DAY_LABEL,
                                             IDC_FIRST_DAY_LABEL + 1};
    if (cell < 0 || cell >= kGridCells) {
        return -1;
    }
    return cell < 3 ? kFirstThree[static_cast<std::size_t>(cell)] : IDC_FIRST_DAY_LABEL + cell;
}

// The schedule label of the cell, 1052 + c; −1 for a cell outside the grid.
constexpr int ScheduleLabelId(int cell) {
    return cell >= 0 && cell < kGridCells ? IDC_FIRST_SCHEDULE_LABEL + cell : -1;
}

// The cell whose day-number label has this ID (DayLabelId turned round), or −1 when the ID is no
// day-number label.
constexpr int CellOfDayLabel(int id) {
    const int offset = id - IDC_FIRST_DAY_LABEL;
    if (offset < 0 || offset >= kGridCells) {
        return -1;
    }
    return offset < 3 ? (offset + 1) % 3 : offset;
}

// The column header that has an ID of its own: the Sunday and the Saturday header, which the
// colour decision tells apart; kNoId for the other columns.
constexpr int HeaderLabelId(int column) {
    return column == kSundayColumn     ? IDC_SUNDAY_HEADER
           : column == kSaturdayColumn ? IDC_SATURDAY_HEADER
                                       : kNoId;
}
