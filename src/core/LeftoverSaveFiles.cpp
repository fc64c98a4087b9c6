// SPDX-License-Identifier: MIT
#include "core/LeftoverSaveFiles.h"

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFileNames.h"

namespace {

// Finds the temporary files of interrupted saves by their names and deletes them from the working
// folder. RemoveLeftoverSaveFiles walks the folder and checks each entry's name, then its type and
// change time. IsSaveLeftoverName splits the name at the dot, tests the letters with
// IsMixedCaseSuffix and gives the part before the dot to IsDataFileName.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::chrono::system_clock::time_point ModifiedAt(const struct stat& status) {
    const auto sinceEpoch = std::chrono::seconds(status.st_mtim.tv_sec) +
                            std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

}  // namespace

bool IsMixedCaseSuffix(QByteArrayView letters) {
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    // The length is tested first because begin() + 1 needs at least one letter. "pFNoqQ" passes,
    // while "Before" fails as its only capital comes first.
    return letters.size() == kTemporarySuffixLetters &&
           std::all_of(letters.begin(), letters.end(), IsAsciiLetter) &&
           std::any_of(letters.begin() + 1, letters.end(), isUpper) &&
           std::any_of(letters.begin(), letters.end(), isLower);
}

bool IsSaveLeftoverName(const QByteArray& name) {
    // "FNo20065.pFNoqQ" has 15 bytes, so the dot is expected at 15 − 6 − 1 = 8. A name of seven
    // bytes or fewer gives 0 or less and is refused before it is indexed.
    const qsizetype dot = name.size() - kTemporarySuffixLetters - 1;
    if (dot <= 0 || name[dot] != '.' || !IsMixedCaseSuffix(QByteArrayView(name).sliced(dot + 1))) {
        return false;
    }
    return IsDataFileName(name.left(dot));
}

void RemoveLeftoverSaveFiles(std::chrono::system_clock::time_point programStart) {
    DIR* dir = ::opendir(".");
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat status {};
        // The name is tested first, so other entries cost no fstatat. AT_SYMLINK_NOFOLLOW examines
        // a link itself, which then fails S_ISREG and stays.
        if (IsSaveLeftoverName(entry->d_name) &&
            ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && ModifiedAt(status) < programStart) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}
