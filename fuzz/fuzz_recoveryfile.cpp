// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "core/RecoveryFile.h"

// The recovery file is read from the current folder as the window reads it at start: the input is
// that file. Whatever it reads is written back to the same texts, and reading never removes it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static const bool entered = folder.isValid() && QDir::setCurrent(folder.path());
    if (!entered) {
        std::abort();
    }
    QFile file(QString::fromLatin1(kRecoveryFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        std::abort();
    }
    file.close();
    const std::optional<UnsavedMonth> read = ReadRecoveryFile();
    if (!QFile::exists(QString::fromLatin1(kRecoveryFileName))) {
        std::abort();
    }
    if (!read) {
        return 0;
    }
    const std::optional<UnsavedMonth> again = ParseRecoveryFile(FormatRecoveryFile(*read));
    if (!again || again->year != read->year || again->month != read->month ||
        again->texts != read->texts) {
        std::abort();
    }
    return 0;
}
