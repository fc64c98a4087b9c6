#include "month/MonthFileFormat.h"

#include <QIODevice>

QByteArray MonthFileName(int year, int month) {
    return "FNo" + QByteArray::number(year) + QByteArray::number(month);
}

std::array<QByteArray, kGridCells> ReadMonthFile(QIODevice& device) {
    std::array<QByteArray, kGridCells> texts;
    for (QByteArray& text : texts) {
        // A line read always holds at least its line end, so nothing read means the end of
        // the file or a read error; the cells from here on stay empty.
        QByteArray line = device.readLine();
        if (line.isEmpty()) {
            break;
        }
        if (line.endsWith('\n')) {
            line.chop(line.endsWith("\r\n") ? 2 : 1);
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
    QByteArray contents;
    for (const QByteArray& text : texts) {
        contents += text;
        contents += "\r\n";
    }
    return contents;
}
