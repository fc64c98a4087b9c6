// SPDX-License-Identifier: MIT
#include "core/PhraseFile.h"

#include <QFile>
#include <QIODevice>

#include <optional>

#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"
#include "core/Text.h"

PhraseTable g_phraseTable{};
PhraseSlotSources g_phraseSources{};
QByteArray g_newPhraseText;
PhraseFileRun g_phraseFileRun;

namespace {

// A line feed written in text mode reaches the disk as CR LF.
constexpr char kLineEnd[] = "\r\n";

// The next byte of the device as Windows text mode reads it, or -1 at the end of the file (or on
// a read error). A CR is only a line end together with the LF after it, so the byte after a CR
// is looked at and, when it is no LF, kept in `pending` for the next call.
int NextTextModeByte(QIODevice& device, int& pending) {
    char byte = 0;
    if (pending >= 0) {
        byte = static_cast<char>(pending);
        pending = -1;
    } else if (!device.getChar(&byte)) {
        return -1;
    }
    if (byte != '\r') {
        return static_cast<unsigned char>(byte);
    }
    char next = 0;
    if (!device.getChar(&next)) {
        return '\r';
    }
    if (next == '\n') {
        return '\n';
    }
    pending = static_cast<unsigned char>(next);
    return '\r';
}

// Whether the next byte as text mode reads it would be a line feed, or the file ends there; reads
// nothing.
bool NextIsLineEnd(QIODevice& device, int pending) {
    const QByteArray next = device.peek(2);
    if (pending >= 0) {
        return pending == '\r' && next.startsWith('\n');
    }
    return next.isEmpty() || next.startsWith('\n') || next.startsWith("\r\n");
}

// The bytes of the phrase file; empty when there is none yet, nothing when it cannot be read or
// is above the size limit. A name leading to a directory or FIFO reads as no file: the savers
// write nothing but a regular file, so such a name is still never changed.
std::optional<QByteArray> CurrentPhraseFile() {
    QFile file;
    const FileSeen seen = OpenDataFile(file, kPhraseFileName).seen;
    if (seen == FileSeen::Absent) {
        return QByteArray();
    }
    if (seen != FileSeen::Read) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// Whether the file ends inside a line, which an append must end first; nothing when the file
// cannot be read or is above the size limit, which is never written to.
std::optional<bool> EndsInsideALine() {
    QFile file;
    const FileSeen seen = OpenDataFile(file, kPhraseFileName).seen;
    if (seen == FileSeen::Absent) {
        return false;
    }
    if (seen != FileSeen::Read) {
        return std::nullopt;
    }
    char last = '\n';
    if (file.size() > 0 && (!file.seek(file.size() - 1) || !file.getChar(&last))) {
        return std::nullopt;
    }
    return last != '\n';
}

// A slot is listed unless its text is empty; a slot holding only a line feed is an empty item.
bool IsListed(const std::array<char, kPhraseSlotSize>& slot) {
    return slot[0] != '\0';
}

QByteArray ItemText(const std::array<char, kPhraseSlotSize>& slot) {
    QByteArray text(slot.data(), qstrnlen(slot.data(), slot.size()));
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

PhraseStartUp ReadPhraseTable(QIODevice& file, PhraseTable& table) {
    PhraseStartUp read;
    int pending = -1;
    // Whether the next byte read starts a line.
    bool lineStart = true;
    // Once a read has met the end, the end stays (as a stream's end-of-file mark does): the slots
    // after it are left empty without asking the file again, one system call each.
    bool atEnd = false;
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        table[slot].fill('\0');
        qsizetype at = 0;
        for (; at < kPhrasePieceBytes && !atEnd; ++at) {
            const int byte = NextTextModeByte(file, pending);
            if (byte < 0) {
                atEnd = true;
                break;
            }
            if (lineStart) {
                read.lines.push_back({});
                lineStart = false;
            }
            table[slot][at] = static_cast<char>(byte);
            if (byte == '\n') {
                lineStart = true;
                ++at;
                break;
            }
        }
        if (at == 0) {
            continue;
        }
        StartUpPhraseLine& line = read.lines.back();
        const char first = table[slot][0];
        read.sources[slot] = {PhraseSource::Kind::StartUp,
                              static_cast<qsizetype>(read.lines.size()) - 1,
                              static_cast<qsizetype>(line.shown.size())};
        line.shown.push_back(first != '\0' && first != '\n');
        line.text.append(table[slot].data(), lineStart ? at - 1 : at);
        line.whole = lineStart;
    }
    if (!read.lines.empty() && !lineStart) {
        read.lines.back().whole = NextIsLineEnd(file, pending);
    }
    return read;
}

void LoadPhraseTable() {
    // The file is opened for appending as well, which creates it when it is missing; the empty
    // append changes nothing else.
    QFile file;
    if (!AppendToFile(kPhraseFileName, QByteArray())) {
        return;
    }
    const FileSeen seen = OpenDataFile(file, kPhraseFileName).seen;
    if (seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(kPhraseFileName);
    }
    if (seen == FileSeen::Read) {
        const PhraseStartUp read = ReadPhraseTable(file, g_phraseTable);
        g_phraseSources = read.sources;
        g_phraseFileRun = PhraseFileRun(read.lines);
    }
}

QByteArrayList PhraseListItems(const PhraseTable& table) {
    QByteArrayList items;
    for (const auto& slot : table) {
        if (IsListed(slot)) {
            items.append(ItemText(slot));
        }
    }
    return items;
}

std::vector<PhraseSource> PhraseListSources(const PhraseTable& table,
                                            const PhraseSlotSources& sources) {
    std::vector<PhraseSource> listed;
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        if (IsListed(table[slot])) {
            listed.push_back(sources[slot]);
        }
    }
    return listed;
}

QByteArray PhraseLine(const QByteArray& text) {
    return text + kLineEnd;
}

std::optional<PhraseSource> AppendPhrase(const QByteArray& text) {
    const std::optional<bool> endsInsideALine = EndsInsideALine();
    const QByteArray line = LineBreaksToBlanks(text);
    if (!endsInsideALine ||
        !AppendToFile(kPhraseFileName, (*endsInsideALine ? QByteArray(kLineEnd) : QByteArray()) +
                                           PhraseLine(line))) {
        return std::nullopt;
    }
    return g_phraseFileRun.RecordAppend(line);
}

bool RemovePhrase(const PhraseSource& item) {
    const std::optional<QByteArray> current = CurrentPhraseFile();
    if (!current) {
        return false;
    }
    const std::optional<QByteArray> contents = g_phraseFileRun.ContentsAfterRemoval(*current, item);
    if (!contents || !SaveFileWhole(kPhraseFileName, *contents)) {
        return false;
    }
    g_phraseFileRun.RecordRemoval(item);
    return true;
}

void ResetPhraseState() {
    g_phraseTable = {};
    g_phraseSources = {};
    g_newPhraseText.clear();
    g_phraseFileRun = {};
}
