// SPDX-License-Identifier: MIT
#pragma once

#include <QTemporaryDir>

#include <memory>

// The runtime folder of a command-line task. Qt's GUI looks up XDG_RUNTIME_DIR even on the
// offscreen platform, and without one (cron, su, a service) it warns on standard error and makes
// /tmp/runtime-USER. A task started so gets a private folder of its own (mode 0700, in the
// temporary folder) as XDG_RUNTIME_DIR while it runs; the folder and the variable go with the
// object. One that is set is left as it is.
class TaskRuntimeFolder {
  public:
    TaskRuntimeFolder();
    ~TaskRuntimeFolder();
    TaskRuntimeFolder(const TaskRuntimeFolder&) = delete;
    TaskRuntimeFolder& operator=(const TaskRuntimeFolder&) = delete;

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
