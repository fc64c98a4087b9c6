// SPDX-License-Identifier: MIT
// The program's own start-up, unchanged, ended as soon as the calendar window has painted once,
// after printing the clocks at that moment (FirstPaintClock.h). Run it in an empty folder, as a
// first start would. With --settle it stays a moment after the first paint before it ends, so
// that what the window does after its first paint (the window icon) is counted too.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstring>

#include "FirstPaintClock.h"
#include "app/CalendarApp.h"
#include "platform/FreedMemory.h"
#include "platform/Startup.h"
#include "support/AtFirstPaint.h"

namespace {

constexpr int kSettleMs = 300;

}  // namespace

// As the program's main, with the screen service wrapped.
int main(int argc, char** argv) {
    UseOneHeapForEveryThread();
    const bool settle = argc > 1 && std::strcmp(argv[1], "--settle") == 0;
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    AtFirstPaint ui(CurrentUi(), [settle] {
        PrintFirstPaintClock();
        if (settle) {
            QEventLoop loop;
            QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
    });
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}
