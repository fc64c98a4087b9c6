// SPDX-License-Identifier: MIT
#include "holidays/HolidayMarking.h"

#include "core/ColorSettings.h"
#include "core/JapaneseHolidays.h"
#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "holidays/HolidayWindow.h"
#include "platform/Dialog.h"
#include "platform/MonthGridControl.h"
#include "res/WindowMenu.h"

namespace {

QByteArray TipOf(const char8_t* name) {
    return name != nullptr ? mb(name) : QByteArray();
}

}  // namespace

QByteArray HolidayNameOfCell(int year, int month, int cell) {
    if (!g_markHolidays) {
        return {};
    }
    const int day = DayOfCell(LayOutMonth(year, month), cell);
    return day != 0 ? TipOf(HolidayName(year, month, day)) : QByteArray();
}

void AppendHolidayMarkingItem(CMenu& menu) {
    menu.AppendMenu(MF_STRING, IDM_HOLIDAYS, mb(u8"祝日を表示する(&H)"));
}

void ShowHolidayMarking(HolidayWindow& window, int year, int month) {
    if (CMenu* menu = window.HolidayDialog().GetSystemMenu(FALSE)) {
        menu->CheckMenuItem(IDM_HOLIDAYS,
                            MF_BYCOMMAND | (g_markHolidays ? MF_CHECKED : MF_UNCHECKED));
    }
    // The month is laid out and its holidays found once, for all 37 labels.
    const MonthLayout layout = LayOutMonth(year, month);
    const MonthHolidays holidays = g_markHolidays ? HolidaysOfMonth(year, month) : MonthHolidays{};
    for (int cell = 0; cell < kGridCells; ++cell) {
        window.HolidayGrid().SetDayToolTip(cell,
                                           TipOf(holidays.NameOfDay(DayOfCell(layout, cell))));
    }
}

void ToggleHolidayMarking(HolidayWindow& window) {
    g_markHolidays = !g_markHolidays;
    ShowHolidayMarking(window, window.HolidayMonth().Year(), window.HolidayMonth().Month());
    CDialog& dlg = window.HolidayDialog();
    dlg.RedrawWindow();
    // The holiday names are part of the day numbers' descriptions.
    dlg.AccessibleTextsChanged();
    if (!SaveHolidayMarking(g_markHolidays)) {
        dlg.MessageBox(mb(u8"設定を保存出来ません。"));
    }
}
