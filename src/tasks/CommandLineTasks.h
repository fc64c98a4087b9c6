// SPDX-License-Identifier: MIT
#pragma once

#include <span>

// The command-line tasks, each named by its option (okurimo --search TEXT). Those that need no
// window are answered by the task program (okurimo-tasks, QtCore and the core alone, which the
// launcher starts for them) and by the window program alike, from the one table here.

using CommandLineTaskRun = int (*)(int argc, char** argv);

struct CommandLineTask {
    const char* option;
    CommandLineTaskRun run;
};

// The tasks that need no window.
std::span<const CommandLineTask> WindowlessTasks();

// The task of `tasks` that the first argument names, or null.
CommandLineTaskRun FindCommandLineTask(std::span<const CommandLineTask> tasks, int argc,
                                       char** argv);

// Runs a task as every task runs, with no display: in a runtime folder of its own when the
// environment names none.
int RunCommandLineTask(CommandLineTaskRun run, int argc, char** argv);
