// SPDX-License-Identifier: MIT
#include "holidays/HolidayMarking.h"

#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/JapaneseHolidays.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "platform/Announcement.h"
#include "res/CalendarGridIds.h"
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

void ShowHolidayMarking(CCalendarDlg& dlg, int year, int month) {
    if (CMenu* menu = dlg.GetSystemMenu(FALSE)) {
        menu->CheckMenuItem(IDM_HOLIDAYS,
                            MF_BYCOMMAND | (g_markHolidays ? MF_CHECKED : MF_UNCHECKED));
    }
    // The month is laid out and its holidays found once, for all 37 labels.
    const MonthLayout layout = LayOutMonth(year, month);
    const MonthHolidays holidays = g_markHolidays ? HolidaysOfMonth(year, month) : MonthHolidays{};
    for (int cell = 0; cell < kGridCells; ++cell) {
        dlg.GetDlgItem(DayLabelId(cell))
            ->SetToolTipText(TipOf(holidays.NameOfDay(DayOfCell(layout, cell))));
    }
}

void ToggleHolidayMarking(CCalendarDlg& dlg) {
    g_markHolidays = !g_markHolidays;
    ShowHolidayMarking(dlg, dlg.ShownYear(), dlg.ShownMonth());
    dlg.RedrawWindow();
    // The holiday names are part of the day numbers' descriptions.
    dlg.AccessibleTextsChanged();
    AnnounceToScreenReader(dlg.Window(), g_markHolidays ? QStringLiteral("祝日を表示します")
                                                        : QStringLiteral("祝日を表示しません"));
    if (!SaveHolidayMarking(g_markHolidays)) {
        dlg.MessageBox(mb(u8"設定を保存出来ません。"));
    }
}
