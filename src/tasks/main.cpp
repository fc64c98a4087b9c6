// SPDX-License-Identifier: MIT
// okurimo-tasks: the command-line tasks that need no window, in a program of QtCore and the
// core alone, which starts in a fraction of the window program's time. The launcher starts it
// for those options; the window program answers them the same.
#include <cstdio>

#include "tasks/CommandLineTasks.h"
#include "tasks/ProcessSignals.h"

int main(int argc, char** argv) {
    // A write past the file size limit fails with its error, which every task reports.
    IgnoreFileSizeSignal();
    if (const CommandLineTask* task = FindCommandLineTask(WindowlessTasks(), argc, argv)) {
        return RunCommandLineTask(*task, argc, argv);
    }
    std::fputs(TaskProgramUsage(WindowlessTasks()).constData(), stderr);
    return 2;
}
