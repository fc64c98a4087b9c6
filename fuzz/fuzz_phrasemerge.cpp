#include <QByteArrayList>

#include <cstdint>
#include <cstdlib>

#include "core/PhraseMerge.h"

// The input holds, apart by 0x1F bytes: the file's bytes, the list's items (one per line), the
// removed item and the earlier removals (one per line). List texts hold no line feed, as a
// one-line field cannot. The merged file never holds an empty line and ends every line in CR LF.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayList parts =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\x1f');
    const QByteArray fileBytes = parts.value(0);
    const QByteArrayList listItems = parts.value(1).split('\n');
    const QByteArray removedItem = parts.value(2).split('\n').value(0);
    const QByteArrayList removedThisRun =
        parts.size() > 3 ? parts.value(3).split('\n') : QByteArrayList{};

    const QByteArray merged = MergeAfterRemoval(fileBytes, listItems, removedItem, removedThisRun);
    if (!merged.isEmpty() && !merged.endsWith("\r\n")) {
        std::abort();
    }
    if (merged.startsWith("\r\n") || merged.contains("\n\r\n")) {
        std::abort();
    }
    if (MergeAfterRemoval(fileBytes, listItems, removedItem, removedThisRun) != merged) {
        std::abort();
    }
    return 0;
}
