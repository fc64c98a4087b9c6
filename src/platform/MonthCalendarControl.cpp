// SPDX-License-Identifier: MIT
#include "platform/MonthCalendarControl.h"

#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QToolButton>

#include "core/Text.h"
#include "core/Today.h"

// Sets up Qt's calendar widget with fixed Japanese settings and today selected, then moves the
// month button behind the year. The control's text is not drawn; it serves as the accessible name.
MonthCalendarControl::MonthCalendarControl(CDialog* dialog, const ControlTemplate& t,
                                           QWidget* parent)
    : QCalendarWidget(parent), Control(dialog, t.id) {
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    const LocalDate today = CurrentLocalDate();
    setSelectedDate(QDate(today.year, today.month, today.day));
    // Weekends are drawn like the other days, as the Win32 month calendar control draws them.
    const QTextCharFormat plain;
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);
    ShowYearBeforeMonth();
    SetText(mb(t.text));
}

QByteArray MonthCalendarControl::Text() const {
    // With no caption on the widget to read back, the kept text's own shown form is passed in.
    return m_text.Read(m_text.Shown());
}

void MonthCalendarControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setAccessibleName(m_text.Shown());
}

// Japanese reads the year first ("2006 5月"); the navigation bar puts the month first.
void MonthCalendarControl::ShowYearBeforeMonth() {
    // These are object names internal to Qt, so a lookup can come back null; the bar then keeps
    // its order.
    auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QWidget* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* layout = bar != nullptr ? qobject_cast<QHBoxLayout*>(bar->layout()) : nullptr;
    auto* year = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    if (month == nullptr || year == nullptr || layout == nullptr || layout->indexOf(year) < 0) {
        return;
    }
    layout->removeWidget(month);
    // The year's index is looked up after the removal, which may have shifted it: with month at 3
    // and year at 4, the year moves to 3 and the month goes in at 4.
    layout->insertWidget(layout->indexOf(year) + 1, month);
}
