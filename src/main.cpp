// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstring>

#include "app/CalendarApp.h"
#include "app/ProcessSignals.h"
#include "app/TaskRuntimeFolder.h"
#include "core/Text.h"
#include "ical/IcsCommand.h"
#include "platform/FreedMemory.h"
#include "platform/Startup.h"
#include "platform/StartupMessage.h"
#include "print/PdfCommand.h"
#include "search/SearchCommand.h"

namespace {

// "--launcher-message TEXT": the launcher, a shell script with no window of its own, has the
// program show why it cannot start (the data folder could not be made) to a user who started it
// from the menu and would otherwise see nothing.
int ShowLauncherMessage(int argc, char** argv) {
    const QString text = QString::fromLocal8Bit(argv[2]);
    QApplication application(argc, argv);
    PrepareApplication(application);
    ShowStartupMessage(text, FromCp932(theApp.AppTitle()));
    return 0;
}

using Task = int (*)(int argc, char** argv);

// The task that the first argument names, or null.
Task CommandLineTask(int argc, char** argv) {
    struct Option {
        const char* name;
        Task run;
    };
    static constexpr Option kTasks[] = {
        {"--search", RunSearchCommand},
        {"--pdf", RunPdfCommand},
        {"--export-ics", RunExportIcsCommand},
        {"--publish", RunPublishCommand},
    };
    if (argc < 2) {
        return nullptr;
    }
    for (const Option& option : kTasks) {
        if (std::strcmp(argv[1], option.name) == 0) {
            return option.run;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file size limit fails with its error, which every writer reports, instead
    // of ending the program: the window and every command-line task write data files.
    IgnoreFileSizeSignal();
    // The command-line tasks need no window and no display.
    if (const Task task = CommandLineTask(argc, argv)) {
        const TaskRuntimeFolder runtimeFolder;
        return task(argc, argv);
    }
    if (argc == 3 && std::strcmp(argv[1], "--launcher-message") == 0) {
        return ShowLauncherMessage(argc, argv);
    }
    UseOneHeapForEveryThread();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(OKURIMO_VERSION));
    PrepareApplication(application);
    // The desktop entry's name without ".desktop": Wayland desktops find the icon and the menu
    // entry of the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    return theApp.Run();
}
