// SPDX-License-Identifier: MIT
#include "holidays/HolidayMarking.h"

#include "core/ColorSettings.h"
#include "core/JapaneseHolidays.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "platform/MonthGridControl.h"

namespace {

// Puts holiday names on the grid's day numbers as tooltips while g_markHolidays is set. The menu
// item turns that flag over and tells the window, and the functions that give names read the flag
// on each call.
QByteArray TipOf(const char8_t* name) {
    return name != nullptr ? mb(name) : QByteArray();
}

void ToggleHolidayMarking(FeatureWindow& window) {
    g_markHolidays = !g_markHolidays;
    window.DayMarksChanged();
    // The new value stays in force even when it cannot be saved.
    if (!SaveHolidayMarking(g_markHolidays)) {
        window.MessageBox(mb(u8"設定を保存出来ません。"));
    }
}

}  // namespace

QByteArray HolidayNameOfCell(int year, int month, int cell) {
    if (!g_markHolidays) {
        return {};
    }
    const int day = DayOfCell(LayOutMonth(year, month), cell);
    return day != 0 ? TipOf(HolidayName(year, month, day)) : QByteArray();
}

void ShowHolidayMarking(MonthGridControl& grid, int year, int month) {
    // The month is laid out and its holidays found once, for all 37 labels.
    const MonthLayout layout = LayOutMonth(year, month);
    const MonthHolidays holidays = g_markHolidays ? HolidaysOfMonth(year, month) : MonthHolidays{};
    for (int cell = 0; cell < kGridCells; ++cell) {
        // Each cell is set, also with an empty text, so that names from the month shown before or
        // from marking just turned off do not linger.
        grid.SetDayToolTip(cell, TipOf(holidays.NameOfDay(DayOfCell(layout, cell))));
    }
}

void AddHolidayItems(WindowMenuItems& items) {
    items.AddCheck(
        mb(u8"祝日を表示する(&H)"), [] { return g_markHolidays; }, &ToggleHolidayMarking);
}
