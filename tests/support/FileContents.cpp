// SPDX-License-Identifier: MIT
#include "support/FileContents.h"

#include <QFile>
#include <QTest>

// Reads and writes whole files for the tests; a file that cannot be opened reads as a marker text,
// distinct from an empty file.
QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<unreadable>";
    }
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
