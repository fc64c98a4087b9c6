// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "core/GridCells.h"
#include "core/MonthFileFormat.h"

// Writes the month files of 1950 to 2049 into the folder, each cell a line of cellText(n), n
// counting the cells of all the files from 0; false when a file could not be written.
inline bool WriteHundredYearsOfMonths(const QTemporaryDir& dir,
                                      const std::function<QByteArray(int)>& cellText) {
    int n = 0;
    for (int year = 1950; year < 2050; ++year) {
        for (int month = 1; month <= 12; ++month) {
            QByteArray contents;
            for (int cell = 0; cell < kGridCells; ++cell) {
                contents += cellText(n++) + "\r\n";
            }
            QFile file(dir.filePath(QString::fromLatin1(MonthFileName(year, month))));
            if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
                return false;
            }
        }
    }
    return true;
}
