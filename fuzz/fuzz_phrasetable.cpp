// SPDX-License-Identifier: MIT
#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/PhraseFile.h"

// Any file fills the 100 slots with zero-terminated pieces of at most 49 bytes, each ending at
// its first line feed, and lists them without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    PhraseTable table;
    table.fill({});
    table[0].fill('x');
    ReadPhraseTable(file, table);
    for (const auto& slot : table) {
        const size_t length = qstrnlen(slot.data(), slot.size());
        if (length >= slot.size()) {
            std::abort();
        }
        const char* lineFeed = static_cast<const char*>(std::memchr(slot.data(), '\n', length));
        if (lineFeed != nullptr && lineFeed != slot.data() + length - 1) {
            std::abort();
        }
    }
    const QByteArrayList items = PhraseListItems(table);
    if (items.size() > kPhraseSlots) {
        std::abort();
    }
    return 0;
}
