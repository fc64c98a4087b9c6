// SPDX-License-Identifier: MIT
// The program as a screen-reader user meets it, with a fixed today, for the speech test
// (run_journeys.py): the calendar window on the real screen, with the real message boxes and
// modal runs, in the current folder as its data folder.
//   okurimo_spoken YYYY-MM-DD

#include <QApplication>
#include <QDate>

#include "app/CalendarApp.h"
#include "core/Today.h"
#include "platform/Startup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    const QStringList args = QApplication::arguments();
    const QDate date = args.size() == 2 ? QDate::fromString(args[1], Qt::ISODate) : QDate();
    if (!date.isValid()) {
        return 2;
    }
    SetFixedLocalDate(LocalDate{date.year(), date.month(), date.day()});
    return theApp.Run();
}
