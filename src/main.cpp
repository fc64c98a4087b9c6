#include <QApplication>

#include <cstring>

#include "app/CalendarApp.h"
#include "platform/Startup.h"
#include "print/PdfCommand.h"
#include "search/SearchCommand.h"

int main(int argc, char** argv) {
    // The command-line tasks need no window and no display.
    if (argc > 1 && std::strcmp(argv[1], "--search") == 0) {
        return RunSearchCommand(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--pdf") == 0) {
        return RunPdfCommand(argc, argv);
    }
    QApplication application(argc, argv);
    PrepareApplication(application);
    // The desktop entry's name without ".desktop": Wayland desktops find the icon and the menu
    // entry of the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    return theApp.Run();
}
