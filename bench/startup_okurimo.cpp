// SPDX-License-Identifier: MIT
// The program's own start-up, unchanged, ended as soon as the calendar window has painted once,
// after printing the clocks at that moment (FirstPaintClock.h). Run it in an empty folder, as a
// first start would.

#include <QApplication>

#include "FirstPaintClock.h"
#include "app/CalendarApp.h"
#include "platform/Startup.h"
#include "support/AtFirstPaint.h"

// As the program's main, with the screen service wrapped.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    AtFirstPaint ui(CurrentUi(), PrintFirstPaintClock);
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}
