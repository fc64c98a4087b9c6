// SPDX-License-Identifier: MIT
#include "calendars/CalendarOptions.h"

#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/EraTexts.h"
#include "core/LunisolarCalendar.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"

namespace {

void CheckItem(CMenu& menu, UINT id, bool checked) {
    menu.CheckMenuItem(id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

QByteArray BannerText(const LocalDate& today) {
    return g_showEra ? EraTodayBannerText(today.year, today.month, today.day)
                     : TodayBannerText(today.year, today.month, today.day);
}

}  // namespace

void AppendCalendarOptionItems(CMenu& menu) {
    menu.AppendMenu(MF_STRING, IDM_SHOW_ERA, mb(u8"和暦を表示する(&W)"));
    menu.AppendMenu(MF_STRING, IDM_SHOW_ROKUYO, mb(u8"六曜を表示する(&R)"));
}

void ShowCalendarOptions(CCalendarDlg& dlg) {
    if (CMenu* menu = dlg.GetSystemMenu(FALSE)) {
        CheckItem(*menu, IDM_SHOW_ERA, g_showEra);
        CheckItem(*menu, IDM_SHOW_ROKUYO, g_showRokuyo);
    }
    // Set only when it changes, so that a window with the era off keeps its banner untouched.
    const QByteArray banner = BannerText(dlg.TodayDate());
    if (dlg.GetDlgItemText(IDC_TODAY_BANNER) != banner) {
        dlg.SetDlgItemText(IDC_TODAY_BANNER, banner);
    }
}

bool HandleCalendarOptionCommand(CCalendarDlg& dlg, UINT command) {
    bool saved = false;
    if (command == IDM_SHOW_ERA) {
        g_showEra = !g_showEra;
        saved = SaveEraShown(g_showEra);
    } else if (command == IDM_SHOW_ROKUYO) {
        g_showRokuyo = !g_showRokuyo;
        saved = SaveRokuyoShown(g_showRokuyo);
    } else {
        return false;
    }
    ShowCalendarOptions(dlg);
    dlg.RedrawWindow();
    // The 六曜 are part of the day numbers' descriptions.
    dlg.AccessibleTextsChanged();
    if (!saved) {
        dlg.MessageBox(mb(u8"設定を保存出来ません。"));
    }
    return true;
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
    const char8_t* rokuyo = day != 0 ? RokuyoOf(year, month, day) : nullptr;
    return rokuyo != nullptr ? mb(rokuyo) : QByteArray();
}
