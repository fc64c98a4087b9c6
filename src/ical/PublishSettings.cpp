// SPDX-License-Identifier: MIT
#include "ical/PublishSettings.h"

#include <QFile>

#include "core/FileSaver.h"

namespace {

// Keeps one address in a small file. A file that cannot be opened or is larger than this many
// bytes reads as no address.
constexpr qint64 kSettingsLimit = 4096;

}  // namespace

QString LoadPublishUrl() {
    QFile file;
    if (!OpenRegularFileForReading(file, kPublishSettingsFileName) ||
        file.size() > kSettingsLimit) {
        return {};
    }
    return QString::fromUtf8(file.readLine().trimmed());
}

bool SavePublishUrl(const QString& url) {
    return SaveFileWhole(kPublishSettingsFileName, url.toUtf8() + "\r\n");
}
