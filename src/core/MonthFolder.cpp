// SPDX-License-Identifier: MIT
#include "core/MonthFolder.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/MonthFileFormat.h"
#include "core/Today.h"

namespace {

constexpr int kMaxYear = 9999;
constexpr qsizetype kMaxYearDigits = 4;

// A year as printf("%d") writes it: digits, no sign, no leading zero but for 0 itself.
bool IsYearText(QByteArrayView digits) {
    // Four digits at most also keep DecimalValue far from overflowing an int.
    if (digits.isEmpty() || digits.size() > kMaxYearDigits) {
        return false;
    }
    return digits.size() == 1 || digits.front() != '0';
}

int DecimalValue(QByteArrayView digits) {
    int value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

// A regular file, or a link to one. The folder's entry tells the type on most file systems, so
// that a folder of a thousand months is not looked at a second time file by file.
bool IsRegularFile(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_REG) {
        return true;
    }
    // Links, and entries whose file system reports no type, need a stat. Flags of 0 make it follow
    // the link, so a link to a folder or to nothing is refused, and the name is resolved against
    // the open folder, not the working one.
    struct stat status {};
    return (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) &&
           ::fstatat(::dirfd(dir), entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

QByteArray PathInFolder(const QByteArray& folder, const QByteArray& name) {
    if (folder.isEmpty() || folder == ".") {
        return name;
    }
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

std::vector<MonthReading> ReadingsOfMonthFileName(const QByteArray& name) {
    static constexpr QByteArrayView kPrefix = "FNo";
    if (!name.startsWith(kPrefix)) {
        return {};
    }
    const QByteArrayView digits = QByteArrayView(name).sliced(kPrefix.size());
    // The bare prefix passes this test with no digits; the size check in the loop below then
    // leaves it without a reading.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    std::vector<MonthReading> readings;
    // A one-digit month leaves the longer year, so it is listed first.
    for (const qsizetype monthDigits : {1, 2}) {
        // At least one digit must remain for the year.
        if (digits.size() <= monthDigits) {
            continue;
        }
        const QByteArrayView monthText = digits.last(monthDigits);
        const QByteArrayView yearText = digits.first(digits.size() - monthDigits);
        // A padded month or year is refused because the program never writes one. "FNo20010"
        // therefore has one reading: month "0" fails, while "10" leaves the year 200. In
        // "FNo200112" month 2 would leave the five-digit year 20011, so only 2001-12 remains.
        if (monthText.front() == '0' || !IsYearText(yearText)) {
            continue;
        }
        const int month = DecimalValue(monthText);
        const int year = DecimalValue(yearText);
        if (month >= 1 && month <= 12 && year <= kMaxYear) {
            readings.push_back({year, month});
        }
    }
    return readings;
}

namespace {

MonthReading NearestReadingTo(const std::vector<MonthReading>& readings, const LocalDate& today) {
    const auto distance = [&](const MonthReading& reading) {
        // Both dates become a running count of months. Seen from 2021-06 (24258), 2021-01 (24253)
        // is 5 away and 202-11 (2435) is 21823 away.
        return std::abs((qint64{reading.year} * 12 + reading.month) -
                        (qint64{today.year} * 12 + today.month));
    };
    // The list must not be empty, since the result is dereferenced. On a tie min_element keeps the
    // first, which is the reading with the longer year.
    return *std::min_element(
        readings.begin(), readings.end(),
        [&](const MonthReading& a, const MonthReading& b) { return distance(a) < distance(b); });
}

}  // namespace

MonthReading NearestReading(const std::vector<MonthReading>& readings) {
    return NearestReadingTo(readings, CurrentLocalDate());
}

// Names are taken as bytes: a folder or file name need not be valid UTF-8.
bool ForEachMonthFileName(
    const QByteArray& folder,
    const std::function<bool(const QByteArray& name, const std::vector<MonthReading>& readings)>&
        visit) {
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    // A folder that cannot be opened counts as one without month files, so the result does not
    // tell the two apart.
    if (dir == nullptr) {
        return true;
    }
    bool wentThrough = true;
    while (const dirent* entry = ::readdir(dir)) {
        // The array only points into the directory entry, which the next readdir may overwrite; a
        // visitor that keeps the name must copy its bytes.
        const QByteArray name = QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name));
        const std::vector<MonthReading> readings = ReadingsOfMonthFileName(name);
        // The name is tested first, so that a stat is spent on month names at most.
        if (readings.empty() || !IsRegularFile(dir, *entry)) {
            continue;
        }
        if (!visit(name, readings)) {
            // Leaves by break, not return, so that the folder is still closed below.
            wentThrough = false;
            break;
        }
    }
    ::closedir(dir);
    return wentThrough;
}

std::vector<MonthFileEntry> ListMonthFiles(const QByteArray& folder) {
    std::vector<MonthFileEntry> entries;
    ForEachMonthFileName(
        folder, [&](const QByteArray& name, const std::vector<MonthReading>& readings) {
            // Built from pointer and size to force a deep copy; copying the QByteArray itself
            // would go on sharing the directory entry's memory.
            entries.push_back({QByteArray(name.constData(), name.size()), readings});
            return true;
        });
    // Byte order is not month order: "FNo200110" sorts before "FNo20012".
    std::sort(entries.begin(), entries.end(),
              [](const MonthFileEntry& a, const MonthFileEntry& b) { return a.name < b.name; });
    return entries;
}

// Works in two passes: the first marks months while the folder is open, the second walks the marks
// upwards and calls visit after the folder is closed. A file removed in between is still visited,
// so the visitor must cope with one that no longer opens.
bool ForEachMonthFileInMonthOrder(
    const QByteArray& folder,
    const std::function<bool(const MonthFileEntry& entry, const MonthReading& taken)>& visit) {
    // Bit year * 12 + month - 1 for every reading of every month file's name.
    constexpr std::size_t kMonths = (kMaxYear + 1) * 12;
    constexpr std::size_t kWordBits = 64;
    // 120000 months fill 1875 words, about 15 kB; the highest bit, 9999-12, is 119999.
    std::vector<quint64> marked((kMonths + kWordBits - 1) / kWordBits);
    ForEachMonthFileName(folder, [&](const QByteArray&, const std::vector<MonthReading>& readings) {
        for (const MonthReading& reading : readings) {
            // 2001-01 is bit 24012, that is bit 12 of word 375; the second pass turns it back with
            // / 12 and % 12.
            const auto bit = static_cast<std::size_t>(reading.year * 12 + reading.month - 1);
            marked[bit / kWordBits] |= quint64{1} << (bit % kWordBits);
        }
        return true;
    });
    // Read once for the whole walk: if the date changed between the two marks of one name, the
    // file could be visited twice or not at all.
    const LocalDate today = CurrentLocalDate();
    MonthFileEntry file;
    for (std::size_t word = 0; word < marked.size(); ++word) {
        // Works on a copy of the word; bits & (bits - 1) clears the lowest set bit, so months come
        // in ascending order.
        for (quint64 bits = marked[word]; bits != 0; bits &= bits - 1) {
            const std::size_t bit =
                word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
            const MonthReading month{static_cast<int>(bit / 12), static_cast<int>(bit % 12) + 1};
            file.name = "FNo" + QByteArray::number(month.year) + QByteArray::number(month.month);
            file.readings = ReadingsOfMonthFileName(file.name);
            // A name that reads two ways is marked twice and visited at the month it is taken as.
            const MonthReading taken = NearestReadingTo(file.readings, today);
            // "FNo20011" is marked at 200-11 (bit 2410) and 2001-01 (bit 24012). With today in
            // 2021 the first mark is passed over and the file is visited at the second.
            if (taken.year == month.year && taken.month == month.month && !visit(file, taken)) {
                return false;
            }
        }
    }
    return true;
}

MonthFileTexts ReadMonthFileTexts(const QByteArray& folder, const QByteArray& name) {
    MonthFileTexts result;
    QFile file;
    // The status starts as Unreadable, so the early returns that leave it alone report a failure.
    if (!OpenRegularFileForReading(file, PathInFolder(folder, name))) {
        return result;
    }
    if (file.size() > kDataFileSizeLimit) {
        result.status = MonthTextsStatus::TooLarge;
        return result;
    }
    result.texts = ReadMonthFile(file);
    // ReadMonthFile stops alike at the end of the file and at a read error, so the error is asked
    // for here and the partial texts are dropped; otherwise they would pass for a month with empty
    // cells.
    if (file.error() != QFileDevice::NoError) {
        result.texts = {};
        return result;
    }
    struct stat status {};
    // Asks the open handle, not the path, so the time belongs to the file just read even if a save
    // has renamed another over the name.
    if (::fstat(file.handle(), &status) != 0) {
        result.texts = {};
        return result;
    }
    result.status = MonthTextsStatus::Read;
    // Whole milliseconds; the finer part of the time is cut off, not rounded.
    result.modified = QDateTime::fromMSecsSinceEpoch(
        qint64{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000, Qt::UTC);
    return result;
}
