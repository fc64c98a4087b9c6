// SPDX-License-Identifier: MIT
#include "core/RecoveryFile.h"

#include <QByteArrayList>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"

namespace {

// Keeps one month's unsaved texts in a line-based file, reads them back and removes the file.
// KeepRecoveryFile formats and saves the texts, and ReadRecoveryFile passes the bytes to
// ParseRecoveryFile, which returns the whole month or nothing. Escape and Unescape share
// NeedsEscape, so a line break inside a text cannot split its line. DiscardRecoveryFile resolves
// the bare file name against the working directory.
const QByteArray kFirstLine = "Okurimo recovery 1";
const QByteArray kLastLine = "end";

// The first line must equal kFirstLine, and the other lines must start with '#', as the parser
// skips only such lines before "month".
const char kHeader[] =
    "Okurimo recovery 1\r\n"
    "# Schedule texts of one month registered or deleted in Okurimo but not saved. Okurimo\r\n"
    "# offers to bring them back at its next start; the month file itself is unchanged.\r\n"
    "# Format: \"month YEAR MONTH\", then one line per grid cell (37), the cell's CP932\r\n"
    "# bytes with bytes below 0x20, 0x7F, '#' and '%' written %XX, then \"end\".\r\n";

// Unsigned, so that CP932 bytes from 0x80 up do not count as below 0x20. The second byte of a
// CP932 character is never one of the escaped values, so characters are not split.
bool NeedsEscape(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x20 || b == 0x7F || b == '#' || b == '%';
}

QByteArray Escape(const QByteArray& text) {
    QByteArray escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        if (NeedsEscape(byte)) {
            escaped += '%';
            // toHex gives two digits even for small bytes: "5%" followed by a line feed becomes
            // "5%25%0A".
            escaped += QByteArray(1, byte).toHex().toUpper();
        } else {
            escaped += byte;
        }
    }
    return escaped;
}

// Lower-case digits are refused, as Escape writes upper case only.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<QByteArray> Unescape(const QByteArray& line) {
    QByteArray text;
    text.reserve(line.size());
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char byte = line.at(at);
        // Escape never leaves such a byte bare, so the line was not written by it. '%' is exempt
        // because it opens an escape.
        if (NeedsEscape(byte) && byte != '%') {
            return std::nullopt;
        }
        if (byte != '%') {
            text += byte;
            continue;
        }
        // Both digits must lie within the line: a trailing "%4" gives -1 and is refused. "%0A"
        // gives 0 * 16 + 10 = 10.
        const int high = at + 2 < line.size() ? HexDigit(line.at(at + 1)) : -1;
        const int low = at + 2 < line.size() ? HexDigit(line.at(at + 2)) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        text += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return text;
}

// A decimal int with an optional minus sign, nothing else.
std::optional<int> Number(const QByteArray& word) {
    // The longest int, "-2147483648", has 11 characters. The loop refuses the blanks and plus sign
    // that toInt would accept; toInt refuses a lone "-" and values out of range.
    if (word.isEmpty() || word.size() > 11) {
        return std::nullopt;
    }
    for (qsizetype at = word.startsWith('-') ? 1 : 0; at < word.size(); ++at) {
        if (word.at(at) < '0' || word.at(at) > '9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = word.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QByteArray FormatRecoveryFile(const UnsavedMonth& unsaved) {
    QByteArray bytes = kHeader;
    bytes += "month " + QByteArray::number(unsaved.year) + ' ' + QByteArray::number(unsaved.month) +
             "\r\n";
    // An empty text still writes its line, because the parser finds cells by position.
    for (const QByteArray& text : unsaved.texts) {
        bytes += Escape(text) + "\r\n";
    }
    bytes += kLastLine + "\r\n";
    return bytes;
}

std::optional<UnsavedMonth> ParseRecoveryFile(const QByteArray& bytes) {
    // A file cut off before its last line feed is refused. Chopping that byte keeps split from
    // adding an empty last line.
    if (!bytes.endsWith('\n')) {
        return std::nullopt;
    }
    QByteArrayList lines = bytes.chopped(1).split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    qsizetype at = 0;
    // value() gives an empty array past the end, so a short file fails the comparisons without
    // bounds checks.
    if (lines.value(at++) != kFirstLine) {
        return std::nullopt;
    }
    while (at < lines.size() && lines.at(at).startsWith('#')) {
        ++at;
    }
    const QByteArrayList month = lines.value(at++).split(' ');
    UnsavedMonth unsaved;
    const std::optional<int> year = Number(month.value(1));
    const std::optional<int> number = Number(month.value(2));
    if (month.size() != 3 || month.at(0) != "month" || !year || !number) {
        return std::nullopt;
    }
    unsaved.year = *year;
    unsaved.month = *number;
    // Exactly 38 lines must remain, 37 cells and "end", which also keeps the at() calls below in
    // range.
    if (lines.size() - at != kGridCells + 1 || lines.last() != kLastLine) {
        return std::nullopt;
    }
    for (int cell = 0; cell < kGridCells; ++cell) {
        const std::optional<QByteArray> text = Unescape(lines.at(at++));
        if (!text) {
            return std::nullopt;
        }
        unsaved.texts[static_cast<std::size_t>(cell)] = *text;
    }
    return unsaved;
}

std::optional<UnsavedMonth> ReadRecoveryFile() {
    QFile file;
    const FileSeen seen = OpenDataFile(file, kRecoveryFileName).seen;
    if (seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(kRecoveryFileName);
    }
    if (seen != FileSeen::Read) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails, so only the error state shows a partial
    // read.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return ParseRecoveryFile(bytes);
}

bool KeepRecoveryFile(const UnsavedMonth& unsaved) {
    const QByteArray bytes = FormatRecoveryFile(unsaved);
    // The size is tested first, so texts that are too large leave an earlier recovery file
    // untouched.
    return FitsDataFileSizeLimit(bytes.size()) && SaveFileWhole(kRecoveryFileName, bytes);
}

void DiscardRecoveryFile() {
    struct stat status {};
    // When stat fails or the name is no regular file, control goes on to unlink, whose result is
    // ignored: having nothing to remove is fine.
    if (::stat(kRecoveryFileName, &status) == 0 && S_ISREG(status.st_mode) &&
        !FitsDataFileSizeLimit(status.st_size)) {
        return;
    }
    ::unlink(kRecoveryFileName);
}
