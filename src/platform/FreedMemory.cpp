// SPDX-License-Identifier: MIT
#include "platform/FreedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QPixmapCache>
#include <QTimer>
#include <map>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr quintptr kPageBytes = 4096;

struct Mapping {
    quintptr start = 0;
    quintptr end = 0;
    QByteArray file;  // device and inode: a file's identity whatever its name
};

// The mappings of files in /proc/self/maps ("start-end perms offset dev inode path"); anonymous
// memory, the stack and the like have inode 0.
std::vector<Mapping> FileMappings() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    std::vector<Mapping> mappings;
    if (!maps.open(QIODevice::ReadOnly)) {
        return mappings;
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[4] == "0" || !fields[5].startsWith('/')) {
            continue;
        }
        const QList<QByteArray> range = fields[0].split('-');
        bool startOk = false;
        bool endOk = false;
        Mapping mapping{range.value(0).toULongLong(&startOk, 16),
                        range.value(1).toULongLong(&endOk, 16), fields[3] + ' ' + fields[4]};
        if (startOk && endOk && mapping.start < mapping.end) {
            mappings.push_back(std::move(mapping));
        }
    }
    return mappings;
}

// Which pages of the mapping are in the process's memory now (bit 63 of each page's entry in
// /proc/self/pagemap); none when the map cannot be read.
std::vector<bool> PresentPages(int pagemap, const Mapping& mapping) {
    const std::size_t pages = (mapping.end - mapping.start) / kPageBytes;
    std::vector<quint64> entries(pages);
    const auto bytes = static_cast<ssize_t>(pages * sizeof(quint64));
    std::vector<bool> present;
    if (pagemap >= 0 &&
        ::pread(pagemap, entries.data(), static_cast<size_t>(bytes),
                static_cast<off_t>(mapping.start / kPageBytes * sizeof(quint64))) == bytes) {
        present.reserve(pages);
        for (const quint64 entry : entries) {
            present.push_back((entry >> 63) != 0);
        }
    }
    return present;
}

// The pages of each file mapping that the first window had in memory once it had painted.
using PagesAtFirstWindow = std::map<std::pair<quintptr, QByteArray>, std::vector<bool>>;

std::optional<PagesAtFirstWindow>& FirstWindowPages() {
    static std::optional<PagesAtFirstWindow> pages;
    return pages;
}

void PageOut(quintptr from, quintptr to) {
#ifdef MADV_PAGEOUT
    if (from < to) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_PAGEOUT);
    }
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
#endif
}

// Pages out what files brought into memory since the first window painted: the libraries a
// closed feature loaded, and the code of the Qt libraries that only its windows ran. Reclaiming
// keeps the contents: a page paged out is read in again when touched. Pages other processes map
// too stay where they are.
void PageOutSinceFirstWindow() {
    const std::optional<PagesAtFirstWindow>& before = FirstWindowPages();
    if (!before) {
        return;
    }
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    for (const Mapping& mapping : FileMappings()) {
        const auto kept = before->find({mapping.start, mapping.file});
        if (kept == before->end()) {
            PageOut(mapping.start, mapping.end);
            continue;
        }
        const std::vector<bool> present = PresentPages(pagemap, mapping);
        // Runs of pages present now that were not then.
        std::size_t page = 0;
        while (page < present.size()) {
            const auto isNew = [&](std::size_t at) {
                return present[at] && (at >= kept->second.size() || !kept->second[at]);
            };
            if (!isNew(page)) {
                ++page;
                continue;
            }
            const std::size_t first = page;
            while (page < present.size() && isNew(page)) {
                ++page;
            }
            PageOut(mapping.start + first * kPageBytes, mapping.start + page * kPageBytes);
        }
    }
    if (pagemap >= 0) {
        ::close(pagemap);
    }
}

}  // namespace

void ReleaseFreedMemorySoon() {
    static bool pending = false;
    if (pending || QCoreApplication::instance() == nullptr) {
        return;
    }
    pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        QPixmapCache::clear();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        PageOutSinceFirstWindow();
    });
}

void NoteFirstWindowMappings() {
    std::optional<PagesAtFirstWindow>& pages = FirstWindowPages();
    if (pages) {
        return;
    }
    pages.emplace();
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    for (const Mapping& mapping : FileMappings()) {
        (*pages)[{mapping.start, mapping.file}] = PresentPages(pagemap, mapping);
    }
    if (pagemap >= 0) {
        ::close(pagemap);
    }
}

void UseOneHeapForEveryThread() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}
