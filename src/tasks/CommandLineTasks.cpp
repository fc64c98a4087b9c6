// SPDX-License-Identifier: MIT
#include "tasks/CommandLineTasks.h"

#include <cstring>

#include "app/TaskRuntimeFolder.h"
#include "ical/IcsCommand.h"
#include "search/SearchCommand.h"

std::span<const CommandLineTask> WindowlessTasks() {
    static constexpr CommandLineTask kTasks[] = {
        {"--search", RunSearchCommand},
        {"--export-ics", RunExportIcsCommand},
        {"--publish", RunPublishCommand},
    };
    return kTasks;
}

CommandLineTaskRun FindCommandLineTask(std::span<const CommandLineTask> tasks, int argc,
                                       char** argv) {
    if (argc < 2) {
        return nullptr;
    }
    for (const CommandLineTask& task : tasks) {
        if (std::strcmp(argv[1], task.option) == 0) {
            return task.run;
        }
    }
    return nullptr;
}

int RunCommandLineTask(CommandLineTaskRun run, int argc, char** argv) {
    const TaskRuntimeFolder runtimeFolder;
    return run(argc, argv);
}
