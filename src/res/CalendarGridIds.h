// SPDX-License-Identifier: MIT
#pragma once

#include "core/GridCells.h"
#include "platform/DialogTemplate.h"
#include "res/CalendarResource.h"

// The column header that has an ID of its own: the Sunday and the Saturday header, which the
// colour decision tells apart; kNoId for the other columns.
constexpr int HeaderLabelId(int column) {
    return column == kSundayColumn     ? IDC_SUNDAY_HEADER
           : column == kSaturdayColumn ? IDC_SATURDAY_HEADER
                                       : kNoId;
}
