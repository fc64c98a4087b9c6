// SPDX-License-Identifier: MIT
#include "core/CalendarId.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include "core/FileSaver.h"
#include "core/IcsFormat.h"
#include "core/MonthFolder.h"

namespace {

constexpr qsizetype kIdDigits = 32;
// An id file is one line; anything longer is no id file of ours.
constexpr qint64 kIdFileLimit = 256;

bool IsId(const QByteArray& text) {
    return text.size() == kIdDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<QByteArray> ReadId(const QByteArray& path) {
    QFile file;
    if (!OpenRegularFileForReading(file, path) || file.size() > kIdFileLimit) {
        return std::nullopt;
    }
    const QByteArray id = file.readAll().trimmed();
    if (file.error() != QFileDevice::NoError || !IsId(id)) {
        return std::nullopt;
    }
    return id;
}

QByteArray RandomHex(int bytes) {
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()),
                                          bytes / int{sizeof(quint32)});
    return random.toHex();
}

}  // namespace

std::optional<QByteArray> LoadOrCreateCalendarId(const QByteArray& folder) {
    const QByteArray path = PathInFolder(folder, kCalendarIdFileName);
    if (::access(path.constData(), F_OK) == 0 || errno != ENOENT) {
        return ReadId(path);
    }
    // The id is written whole under a name of its own and then linked to its place, which
    // fails when another process got there first: both then use the id that is in place.
    const QByteArray id = RandomHex(kIdDigits / 2);
    const QByteArray draft = path + '.' + RandomHex(8);
    if (!SaveFileWhole(draft, id + "\r\n")) {
        return std::nullopt;
    }
    if (::link(draft.constData(), path.constData()) == 0 || errno == EEXIST) {
        ::unlink(draft.constData());
        return ReadId(path);
    }
    // A file system without hard links: the rename is whole too, only not exclusive.
    if (std::rename(draft.constData(), path.constData()) != 0) {
        ::unlink(draft.constData());
        return std::nullopt;
    }
    return ReadId(path);
}

QByteArray DayUid(const QByteArray& calendarId, int year, int month, int day) {
    QByteArray uid;
    SetDayUid(uid, calendarId, year, month, day);
    return uid;
}

void SetDayUid(QByteArray& uid, const QByteArray& calendarId, int year, int month, int day) {
    static constexpr QByteArrayView kPrefix = "okurimo-";
    uid.resize(kPrefix.size() + calendarId.size() + 1 + 8);
    char* at = std::copy(kPrefix.begin(), kPrefix.end(), uid.data());
    at = std::copy(calendarId.begin(), calendarId.end(), at);
    *at++ = '-';
    WriteIcsDate(at, year, month, day);
}
