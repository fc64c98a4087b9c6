// SPDX-License-Identifier: MIT
#include "app/CalendarWindowMenu.h"

#include "app/CalendarDlg.h"
#include "appearance/SideDialogs.h"
#include "calendars/CalendarOptions.h"
#include "feature/FeatureWindow.h"
#include "feature/WindowMenuItems.h"
#include "holidays/HolidayMarking.h"
#include "ical/IcalWindowMenu.h"
#include "print/PrintCommands.h"
#include "res/CalendarGridIds.h"
#include "res/CalendarResource.h"
#include "search/SearchWindowMenu.h"

namespace {

// The calendar window as its menu items see it.
class CalendarFeatureWindow : public FeatureWindow {
  public:
    explicit CalendarFeatureWindow(CCalendarDlg& dlg) : m_dlg(dlg) {}

    QWidget* Widget() const override { return m_dlg.Window(); }
    int MessageBox(const QByteArray& text, const QByteArray& caption, UINT type) override {
        return m_dlg.MessageBox(text, caption, type);
    }
    const MonthModel& Month() const override { return m_dlg.Model(); }
    MonthModel& WritableMonth() override { return m_dlg.Model(); }
    LocalDate Today() const override { return m_dlg.TodayDate(); }
    void GoToMonth(int year, int month) override { m_dlg.ShowMonthThroughConfirm(year, month); }
    void DayMarksChanged() override {
        ShowHolidayMarking(m_dlg.Grid(), m_dlg.ShownYear(), m_dlg.ShownMonth());
        // Set only when it changes: a banner shown as it was is not drawn again.
        const QByteArray banner = TodayBanner(m_dlg.TodayDate());
        if (m_dlg.GetDlgItemText(IDC_TODAY_BANNER) != banner) {
            m_dlg.SetDlgItemText(IDC_TODAY_BANNER, banner);
        }
        m_dlg.RedrawWindow();
        // The holiday names are part of the day numbers' descriptions.
        m_dlg.AccessibleTextsChanged();
    }

  private:
    CCalendarDlg& m_dlg;
};

}  // namespace

void AddCalendarWindowMenu(CCalendarDlg& dlg, CMenu& menu) {
    WindowMenuItems items(menu, std::make_shared<CalendarFeatureWindow>(dlg));
    AddAboutItem(items);
    items.AddSeparator();
    // What the window shows.
    AddLabelItems(items);
    AddHolidayItems(items);
    AddCalendarOptionItems(items);
    items.AddSeparator();
    // What is done with the month files.
    AddSearchItems(items);
    AddPrintItems(items);
    AddIcalItems(items);
}
