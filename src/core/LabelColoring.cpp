#include "core/LabelColoring.h"

#include "core/GridCells.h"
#include "core/MonthGrid.h"

namespace {

constexpr RgbColor kSundayRed{255, 0, 0};
constexpr RgbColor kSaturdayBlue{0, 0, 255};

}  // namespace

LabelColors DecideLabelColors(const LabelColoringInput& input) {
    const bool dayNumber =
        input.kind == LabelKind::DayNumber && input.cell >= 0 && input.cell < kGridCells;
    const bool todaysMonthShown =
        input.shownYear == input.today.year && input.shownMonth == input.today.month;
    if (dayNumber && todaysMonthShown &&
        input.cell ==
            FirstWeekdayOfMonth(input.today.year, input.today.month) + input.today.day - 1) {
        return LabelColors{input.todayColor};
    }
    const int column = dayNumber ? input.cell % kGridColumns : -1;
    if (input.kind == LabelKind::SundayHeader || column == kSundayColumn) {
        return LabelColors{kSundayRed};
    }
    if (input.kind == LabelKind::SaturdayHeader || column == kSaturdayColumn) {
        return LabelColors{kSaturdayBlue};
    }
    return LabelColors{};
}
