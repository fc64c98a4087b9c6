// SPDX-License-Identifier: MIT
#include "support/ProcessMemory.h"

#include <QByteArray>
#include <QFile>

namespace {

qint64 StatusKilobytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps the key from matching a longer one. From "VmRSS:   1234 kB" the part
        // behind it is trimmed to "1234 kB" and its first word gives 1234.
        if (line.startsWith(key + ':')) {
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

}  // namespace

qint64 ResidentKilobytes() {
    return StatusKilobytes("VmRSS");
}

qint64 PeakKilobytes() {
    return StatusKilobytes("VmHWM");
}
