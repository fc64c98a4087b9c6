// SPDX-License-Identifier: MIT
#include "core/CommandLineFile.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFileNames.h"
#include "core/MonthFolder.h"

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

bool SameFile(const struct stat& a, const QByteArray& name) {
    struct stat b {};
    return ::stat(name.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path a write to the path lands on: its last name's links followed as far as they lead,
// to a name that need not exist yet. Nothing when they go round.
std::optional<QByteArray> WrittenPath(QByteArray path) {
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) {
            return std::nullopt;
        }
        const QByteArray next(target, length);
        const qsizetype slash = path.lastIndexOf('/');
        path = next.startsWith('/') || slash < 0 ? next : path.left(slash + 1) + next;
    }
    return std::nullopt;
}

// True when the path's last name is in the data folder (the current folder) and is named as one
// of its files, whether or not that file exists.
bool NamesADataFile(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
    struct stat here {};
    return IsDataFileName(name) && ::stat(".", &here) == 0 && SameFile(here, folder);
}

}  // namespace

QByteArray ResolveCommandLineFile(const QByteArray& argument) {
    const char* caller = std::getenv("OKURIMO_CALLER_DIR");
    if (argument.startsWith('/') || caller == nullptr || *caller == '\0') {
        return argument;
    }
    const QByteArray folder(caller);
    return folder.endsWith('/') ? folder + argument : folder + '/' + argument;
}

bool IsDataFile(const QByteArray& path) {
    // Links that go round lead nowhere: the write itself fails on them.
    if (const std::optional<QByteArray> written = WrittenPath(path);
        written && NamesADataFile(*written)) {
        return true;
    }
    // Another name of a data file (a hard link elsewhere) would write over it all the same.
    struct stat target {};
    if (::stat(path.constData(), &target) != 0) {
        return false;
    }
    for (const char* name : kFixedDataFileNames) {
        if (SameFile(target, name)) {
            return true;
        }
    }
    // Looked at as the folder lists them, with no list kept: a folder of a thousand years
    // costs no more memory than one of a month.
    return !ForEachMonthFileName(
        ".", [&target](const QByteArray& name, const std::vector<MonthReading>&) {
            return !SameFile(target, name);
        });
}
