// SPDX-License-Identifier: MIT
#include "core/MonthFileFormat.h"

#include <QIODevice>
#include <utility>

#include "core/Text.h"

QByteArray MonthFileName(int year, int month) {
    return "FNo" + QByteArray::number(year) + QByteArray::number(month);
}

std::array<QByteArray, kGridCells> ReadMonthFile(QIODevice& device) {
    // Read in blocks and split here: QIODevice::readLine goes byte by byte through the device's
    // buffer, which makes a line of 100 MB take seconds.
    constexpr qint64 kBlock = 64 * 1024;
    std::array<QByteArray, kGridCells> texts;
    QByteArray pending;
    qsizetype searched = 0;
    bool atEnd = false;
    for (QByteArray& text : texts) {
        qsizetype end = pending.indexOf('\n', searched);
        while (end < 0 && !atEnd) {
            searched = pending.size();
            const QByteArray block = device.read(kBlock);
            atEnd = block.isEmpty();
            pending += block;
            end = pending.indexOf('\n', searched);
        }
        // Nothing left means the end of the file or a read error: the cells from here on stay
        // empty. A last line without a line end is taken whole.
        if (end < 0 && pending.isEmpty()) {
            break;
        }
        // The line keeps the read buffer (no copy of a long line); only what follows it moves.
        QByteArray line = std::move(pending);
        pending = end < 0 ? QByteArray() : line.mid(end + 1);
        if (end >= 0) {
            line.truncate(end);
        }
        searched = 0;
        if (end >= 0 && line.endsWith('\r')) {
            line.chop(1);
        }
        const qsizetype nul = line.indexOf('\0');
        if (nul >= 0) {
            line.truncate(nul);
        }
        text = line;
    }
    return texts;
}

QByteArray FormatMonthFile(const std::array<QByteArray, kGridCells>& texts) {
    // One buffer of the final size: growing it would copy a file of long texts several times.
    qsizetype size = 0;
    for (const QByteArray& text : texts) {
        size += text.size() + 2;
    }
    QByteArray contents;
    contents.reserve(size);
    for (const QByteArray& text : texts) {
        // A line break inside a text would move every later text to the wrong cell.
        contents += LineBreaksToBlanks(text);
        contents += "\r\n";
    }
    return contents;
}
