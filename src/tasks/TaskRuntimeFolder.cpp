// SPDX-License-Identifier: MIT
#include "tasks/TaskRuntimeFolder.h"

#include <QDir>
#include <QFile>

TaskRuntimeFolder::TaskRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                  QStringLiteral("/okurimo-runtime-XXXXXX"));
    // Without a folder the task runs all the same, with Qt's own fallback and its warning.
    if (folder->isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
        m_folder = std::move(folder);
    }
}

TaskRuntimeFolder::~TaskRuntimeFolder() {
    if (m_folder) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
}
