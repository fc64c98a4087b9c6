// SPDX-License-Identifier: MIT
// Preloaded into a test's child process (LD_PRELOAD) to make one data file's own rename or sync
// fail, or hold its rename, while every other file of the process (the font cache a start-up
// refreshes, say) is left alone. Set by the environment:
//   OKURIMO_FAULT_FILE  absolute path of the data file
//   OKURIMO_FAULT       rename-fails | rename-fails-once | rename-holds | sync-fails |
//                       sync-fails-once
// A rename is the file's when it renames onto the data file; a sync when it syncs a file in the
// data file's folder (the temporary file beside it, or the file itself), not the folder.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>  // declares rename, renameat and renameat2, which the C library marks noexcept
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> g_spent{false};

const char* Fault() {
    const char* fault = std::getenv("OKURIMO_FAULT");
    return fault != nullptr ? fault : "";
}

std::string Target() {
    const char* file = std::getenv("OKURIMO_FAULT_FILE");
    return file != nullptr ? file : "";
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LinkTarget(const std::string& link) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

// The path as an absolute one, relative paths taken from the folder dirfd stands for.
std::string Absolute(int dirfd, const char* path) {
    if (path == nullptr) {
        return {};
    }
    if (path[0] == '/') {
        return path;
    }
    const std::string base = dirfd == AT_FDCWD
                                 ? LinkTarget("/proc/self/cwd")
                                 : LinkTarget("/proc/self/fd/" + std::to_string(dirfd));
    return base + "/" + path;
}

// Whether this call is the fault's: its kind is named, and a once-only fault has not struck yet.
bool Strikes(const char* kind, bool matches) {
    const std::string fault = Fault();
    if (!matches || fault.rfind(kind, 0) != 0) {
        return false;
    }
    if (fault.size() > 5 && fault.compare(fault.size() - 5, 5, "-once") == 0) {
        return !g_spent.exchange(true);
    }
    return true;
}

// Fails the call with EIO, or holds it for a minute, as the fault says.
bool Interfere(const char* kind, bool matches) {
    if (!Strikes(kind, matches)) {
        return false;
    }
    if (std::strstr(Fault(), "holds") != nullptr) {
        ::sleep(60);
        return false;
    }
    errno = EIO;
    return true;
}

bool RenamesOntoTarget(int dirfd, const char* newPath) {
    const std::string target = Target();
    return !target.empty() && Absolute(dirfd, newPath) == target;
}

bool SyncsInTargetFolder(int fd) {
    const std::string folder = Folder(Target());
    const std::string path = LinkTarget("/proc/self/fd/" + std::to_string(fd));
    return !folder.empty() && path != folder && Folder(path) == folder;
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* oldPath, const char* newPath) noexcept {
    if (Interfere("rename", RenamesOntoTarget(AT_FDCWD, newPath))) {
        return -1;
    }
    return Next<int (*)(const char*, const char*)>("rename")(oldPath, newPath);
}

int renameat(int oldDir, const char* oldPath, int newDir, const char* newPath) noexcept {
    if (Interfere("rename", RenamesOntoTarget(newDir, newPath))) {
        return -1;
    }
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(oldDir, oldPath, newDir,
                                                                         newPath);
}

int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath,
              unsigned int flags) noexcept {
    if (Interfere("rename", RenamesOntoTarget(newDir, newPath))) {
        return -1;
    }
    return Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(
        oldDir, oldPath, newDir, newPath, flags);
}

int fsync(int fd) {
    if (Interfere("sync", SyncsInTargetFolder(fd))) {
        return -1;
    }
    return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    if (Interfere("sync", SyncsInTargetFolder(fd))) {
        return -1;
    }
    return Next<int (*)(int)>("fdatasync")(fd);
}
}
