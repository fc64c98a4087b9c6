// SPDX-License-Identifier: MIT
#include "calendars/CalendarOptions.h"

#include "core/ColorSettings.h"
#include "core/EraTexts.h"
#include "core/LunisolarCalendar.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"

namespace {

// The window shows the option at once; what it saves shows again at the next start.
void TurnOver(FeatureWindow& window, bool& shown, bool (*save)(bool)) {
    shown = !shown;
    // The result is kept until the window has been told of the change, so the choice is already
    // applied when the message box comes up, and a failed save does not turn the flag back.
    const bool saved = save(shown);
    window.DayMarksChanged();
    if (!saved) {
        window.MessageBox(mb(u8"設定を保存出来ません。"));
    }
}

}  // namespace

void AddCalendarOptionItems(WindowMenuItems& items) {
    // The flag is read when the function is called, not when the item is added, so the check
    // follows later changes.
    items.AddCheck(
        mb(u8"和暦を表示する(&W)"), [] { return g_showEra; },
        [](FeatureWindow& window) { TurnOver(window, g_showEra, &SaveEraShown); });
    items.AddCheck(
        mb(u8"六曜を表示する(&R)"), [] { return g_showRokuyo; },
        [](FeatureWindow& window) { TurnOver(window, g_showRokuyo, &SaveRokuyoShown); });
}

QByteArray TodayBanner(const LocalDate& today) {
    return g_showEra ? EraTodayBannerText(today.year, today.month, today.day)
                     : TodayBannerText(today.year, today.month, today.day);
}

QByteArray ShownMonthReading(int year, int month) {
    return g_showEra
               ? EraMonthReading(year, month)
               : QByteArray::number(year) + mb(u8"年") + QByteArray::number(month) + mb(u8"月");
}

QByteArray RokuyoOfCell(int year, int month, int cell) {
    if (!g_showRokuyo) {
        return {};
    }
    const int day = DayOfCell(LayOutMonth(year, month), cell);
    // DayOfCell gives 0 for a cell without a day of the month, so RokuyoOf is asked only for real
    // days; its null becomes an empty text below instead of reaching mb.
    const char8_t* rokuyo = day != 0 ? RokuyoOf(year, month, day) : nullptr;
    return rokuyo != nullptr ? mb(rokuyo) : QByteArray();
}
