#include "WindowBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/CalendarApp.h"
#include "platform/Startup.h"

int RunWindowBenchmarks(int argc, char** argv, void (*registerAll)()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The program's fonts, so that the labels paint in the faces they have on the desktop.
    PrepareApplication(app);
    // Naming the application object links it in; the window takes its icon and title from it.
    if (AfxGetApp() != &theApp) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
