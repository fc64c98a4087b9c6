// SPDX-License-Identifier: MIT
#include "tasks/CommandLineTasks.h"

#include <cstring>

#include "ical/IcsCommand.h"
#include "search/SearchCommand.h"
#include "tasks/TaskRuntimeFolder.h"

// Holds the table of windowless tasks and the steps that turn a command line into a run of one of
// them. A caller looks up the first argument in the table, then either runs the entry found or
// prints the usage text built from the same table. The table is static because the returned span
// only points at it.
std::span<const CommandLineTask> WindowlessTasks() {
    static constexpr CommandLineTask kTasks[] = {
        {"--search", "TEXT", RunSearchCommand, false},
        {"--export-ics", "FILE", RunExportIcsCommand, false},
        {"--publish", "URL", RunPublishCommand, true},
        {"--sync", "URL", RunSyncCommand, true},
    };
    return kTasks;
}

QByteArray TaskProgramUsage(std::span<const CommandLineTask> tasks) {
    QByteArray options;
    QByteArray usage;
    for (const CommandLineTask& task : tasks) {
        options += (options.isEmpty() ? "" : "、") + QByteArray(task.option);
        usage += (usage.isEmpty() ? "" : " | ") + QByteArray(task.option) + ' ' + task.arguments;
    }
    return "okurimo-tasks: " + options + " のどれかを指定してください (usage: okurimo-tasks " +
           usage + ")\n";
}

// The option must match exactly, case included. The result points into the caller's table and is
// valid only as long as that is.
const CommandLineTask* FindCommandLineTask(std::span<const CommandLineTask> tasks, int argc,
                                           char** argv) {
    if (argc < 2) {
        return nullptr;
    }
    for (const CommandLineTask& task : tasks) {
        if (std::strcmp(argv[1], task.option) == 0) {
            return &task;
        }
    }
    return nullptr;
}

int RunCommandLineTask(const CommandLineTask& task, int argc, char** argv) {
    if (!task.needsRuntimeFolder) {
        return task.run(argc, argv);
    }
    // Must stay a named local: it lives until the task has returned, and its destructor then
    // undoes what it set up.
    const TaskRuntimeFolder runtimeFolder;
    return task.run(argc, argv);
}
