// SPDX-License-Identifier: MIT
#include "app/CommandLineFile.h"

#include <cstdlib>

#include <sys/stat.h>

#include "core/DataFileNames.h"
#include "core/MonthFolder.h"

namespace {

// Compares device and inode instead of spelling, so a data file reached through a symbolic link, a
// hard link or a path such as ./x still matches; a name that stat cannot find matches nothing.
bool SameFile(const struct stat& a, const QByteArray& name) {
    struct stat b {};
    return ::stat(name.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

QByteArray ResolveCommandLineFile(const QByteArray& argument) {
    const char* caller = std::getenv("OKURIMO_CALLER_DIR");
    if (argument.startsWith('/') || caller == nullptr || *caller == '\0') {
        return argument;
    }
    const QByteArray folder(caller);
    // A caller folder of /tmp turns out.ics into /tmp/out.ics, while the root folder already
    // brings its slash.
    return folder.endsWith('/') ? folder + argument : folder + '/' + argument;
}

bool IsDataFile(const QByteArray& path) {
    struct stat target {};
    if (::stat(path.constData(), &target) != 0) {
        return false;
    }
    for (const char* name : kFixedDataFileNames) {
        if (SameFile(target, name)) {
            return true;
        }
    }
    // Month files are listed from the current folder, which must therefore already be the data
    // folder.
    for (const MonthFileEntry& entry : ListMonthFiles(".")) {
        if (SameFile(target, entry.name)) {
            return true;
        }
    }
    return false;
}
