#include <QApplication>

#include "app/CalendarApp.h"
#include "platform/Startup.h"
#include "search/SearchCommand.h"

#include <cstring>

int main(int argc, char** argv) {
    // The command-line tasks need no window and no display.
    if (argc > 1 && std::strcmp(argv[1], "--search") == 0) {
        return RunSearchCommand(argc, argv);
    }
    QApplication application(argc, argv);
    PrepareApplication(application);
    // The desktop entry's name without ".desktop": Wayland desktops find the icon and the menu
    // entry of the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    return theApp.Run();
}
