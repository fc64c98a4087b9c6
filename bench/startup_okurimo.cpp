// SPDX-License-Identifier: MIT
// The program's own start-up, unchanged, ended as soon as the calendar window has painted once:
// the time from exec to exit is the time to the first picture plus the teardown. Run it in an
// empty folder, as a first start would.

#include <QApplication>

#include "app/CalendarApp.h"
#include "platform/Startup.h"
#include "support/AtFirstPaint.h"

// As the program's main, with the screen service wrapped.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    AtFirstPaint ui(CurrentUi(), {});
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}
