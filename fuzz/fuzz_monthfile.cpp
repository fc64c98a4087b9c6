// SPDX-License-Identifier: MIT
#include <QBuffer>

#include <cstdint>
#include <cstdlib>

#include "core/MonthFileFormat.h"
#include "core/Text.h"

// Any file gives 37 texts without line feeds or NULs, and saving them gives a file that reads
// back as the same texts, but for a lone CR, which the writer writes as a blank.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const std::array<QByteArray, kGridCells> texts = ReadMonthFile(file);
    for (const QByteArray& text : texts) {
        if (text.contains('\n') || text.contains('\0')) {
            std::abort();
        }
    }
    QByteArray saved = FormatMonthFile(texts);
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    std::array<QByteArray, kGridCells> expected;
    for (std::size_t cell = 0; cell < texts.size(); ++cell) {
        expected[cell] = LineBreaksToBlanks(texts[cell]);
    }
    if (ReadMonthFile(again) != expected) {
        std::abort();
    }
    return 0;
}
