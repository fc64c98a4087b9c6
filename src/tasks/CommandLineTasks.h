// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <span>

// The command-line tasks, each named by its option (okurimo --search TEXT). Those that need no
// window are answered by the task program (okurimo-tasks, QtCore and the core alone, which the
// launcher starts for them) and by the window program alike, from the one table here.

using CommandLineTaskRun = int (*)(int argc, char** argv);

struct CommandLineTask {
    const char* option;
    // What follows the option, for the usage line ("TEXT").
    const char* arguments;
    CommandLineTaskRun run;
    // The task starts what asks for a runtime folder (the secret store's session bus, a Qt Gui
    // platform); the others are spared making one, a third of a small task's time.
    bool needsRuntimeFolder;
};

// The tasks that need no window: a task added to its table is answered by both programs and
// named in the task program's usage line.
std::span<const CommandLineTask> WindowlessTasks();

// "--search、--export-ics、--publish のどれかを指定してください (usage: okurimo-tasks --search
// TEXT | …)", one line with its line end.
QByteArray TaskProgramUsage(std::span<const CommandLineTask> tasks);

// The task of `tasks` that the first argument names, or null.
const CommandLineTask* FindCommandLineTask(std::span<const CommandLineTask> tasks, int argc,
                                           char** argv);

// Runs a task as every task runs, with no display: one that needs a runtime folder gets one of
// its own when the environment names none.
int RunCommandLineTask(const CommandLineTask& task, int argc, char** argv);
