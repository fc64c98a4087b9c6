#include <QApplication>

#include "app/CalendarApp.h"
#include "platform/Startup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    // The desktop entry's name without ".desktop": Wayland desktops find the icon and the menu
    // entry of the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    return theApp.Run();
}
