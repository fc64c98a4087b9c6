#include "platform/MonthCalendarControl.h"

#include "platform/Text.h"
#include "platform/Today.h"

MonthCalendarControl::MonthCalendarControl(CDialog* dialog, const ControlTemplate& t,
                                           QWidget* parent)
    : QCalendarWidget(parent), Control(dialog, t.id) {
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    const LocalDate today = CurrentLocalDate();
    setSelectedDate(QDate(today.year, today.month, today.day));
    SetText(mb(t.text));
}

QByteArray MonthCalendarControl::Text() const {
    return m_text.Read(m_text.Shown());
}

void MonthCalendarControl::SetText(const QByteArray& bytes) {
    m_text.Set(bytes);
    setAccessibleName(m_text.Shown());
}
