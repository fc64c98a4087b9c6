// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstring>

#include "app/CalendarApp.h"
#include "core/Text.h"
#include "platform/FreedMemory.h"
#include "platform/Startup.h"
#include "platform/StartupMessage.h"
#include "print/PdfCommand.h"
#include "tasks/CommandLineTasks.h"
#include "tasks/ProcessSignals.h"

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

// The tasks that need the window side: the PDF draws its page with Qt Gui.
constexpr CommandLineTask kWindowTasks[] = {
    {"--pdf", "FILE [YEAR MONTH]", RunPdfCommand, true},
};

}  // namespace

int main(int argc, char** argv) {
    // A write past the file size limit fails with its error, which every writer reports, instead
    // of ending the program: the window and every command-line task write data files.
    IgnoreFileSizeSignal();
    // The command-line tasks need no window and no display.
    const CommandLineTask* task = FindCommandLineTask(kWindowTasks, argc, argv);
    if (task == nullptr) {
        task = FindCommandLineTask(WindowlessTasks(), argc, argv);
    }
    if (task != nullptr) {
        return RunCommandLineTask(*task, argc, argv);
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
