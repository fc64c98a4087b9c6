// SPDX-License-Identifier: MIT
#include "core/ScheduleSearchFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFile.h"

MonthTextsStatus ScheduleSearchFile::Read(const QByteArray& path) {
    m_texts.fill({});
    m_size = 0;
    m_split = true;
    // Non-blocking, so that a FIFO put in the file's place cannot hold the search.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return MonthTextsStatus::Unreadable;
    }
    MonthTextsStatus status = MonthTextsStatus::Unreadable;
    struct stat file {};
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
        if (file.st_size > kDataFileSizeLimit) {
            status = MonthTextsStatus::TooLarge;
        } else if (ReadAll(fd, file.st_size)) {
            m_split = false;
            m_modified = QDateTime::fromMSecsSinceEpoch(
                qint64{file.st_mtim.tv_sec} * 1000 + file.st_mtim.tv_nsec / 1000000, Qt::UTC);
            status = MonthTextsStatus::Read;
        }
    }
    ::close(fd);
    return status;
}

bool ScheduleSearchFile::ReadAll(int fd, qint64 sizeSaid) {
    // One byte more than the size said, so that the end is seen by the second read; a file that
    // grows meanwhile is read on to its end, as the window's reading would.
    if (m_contents.size() <= sizeSaid) {
        m_contents.resize(static_cast<qsizetype>(sizeSaid) + 1);
    }
    for (;;) {
        if (m_size == m_contents.size()) {
            m_contents.resize(2 * m_contents.size());
        }
        const ssize_t got = ::read(fd, m_contents.data() + m_size,
                                   static_cast<std::size_t>(m_contents.size() - m_size));
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_size = 0;
            return false;
        }
        m_size += got;
    }
}

QByteArrayView ScheduleSearchFile::Text(int cell) {
    if (!m_split) {
        SplitCells();
        m_split = true;
    }
    return m_texts[static_cast<std::size_t>(cell)];
}

void ScheduleSearchFile::SplitCells() {
    // As ReadMonthFile splits: a line per cell, its CR before the LF and anything from a NUL on
    // left out, a last line without a line end taken whole, the cells past the end empty.
    const char* const data = m_contents.constData();
    // Looked for in each line only when the file has one at all.
    const bool anyNul = std::memchr(data, '\0', static_cast<std::size_t>(m_size)) != nullptr;
    qsizetype at = 0;
    for (QByteArrayView& text : m_texts) {
        if (at == m_size) {
            break;
        }
        const auto* newline = static_cast<const char*>(
            std::memchr(data + at, '\n', static_cast<std::size_t>(m_size - at)));
        const qsizetype end = newline != nullptr ? newline - data : m_size;
        QByteArrayView line(data + at, end - at);
        if (newline != nullptr && line.endsWith('\r')) {
            line.chop(1);
        }
        if (const qsizetype nul = anyNul ? line.indexOf('\0') : -1; nul >= 0) {
            line.truncate(nul);
        }
        text = line;
        at = newline != nullptr ? end + 1 : m_size;
    }
}
