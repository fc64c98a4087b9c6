#include "schedule/PhraseFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/FileSaver.h"

PhraseTable g_phraseTable{};
QByteArray g_newPhraseText;
QByteArrayList g_removedPhrases;

namespace {

// A slot keeps one byte for its terminating zero.
constexpr qsizetype kPieceBytes = kPhraseSlotSize - 1;

// A line feed written in text mode reaches the disk as CR LF.
constexpr char kLineEnd[] = "\r\n";

using TextCounts = QHash<QByteArray, qsizetype>;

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

// The text a piece shows: a slot is read as a C string.
QByteArrayView ShownText(QByteArrayView piece) {
    const void* nul = std::memchr(piece.data(), '\0', static_cast<size_t>(piece.size()));
    return nul == nullptr ? piece : piece.first(static_cast<const char*>(nul) - piece.data());
}

// The file's lines as text mode reads them, without their line ends. A last line without line
// end counts as a line.
QList<QByteArrayView> FileLines(const QByteArray& bytes) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool hasLineEnd = end >= 0;
        if (!hasLineEnd) {
            end = bytes.size();
        }
        const bool crlf = hasLineEnd && end > start && bytes.at(end - 1) == '\r';
        lines.append(QByteArrayView(bytes.constData() + start, end - start - (crlf ? 1 : 0)));
        start = end + 1;
    }
    return lines;
}

// Takes one of the offered copies of the text, if any is left.
bool Take(TextCounts& offered, QByteArrayView text) {
    if (text.isEmpty()) {
        return false;
    }
    const auto found = offered.find(QByteArray::fromRawData(text.data(), text.size()));
    if (found == offered.end() || found.value() == 0) {
        return false;
    }
    --found.value();
    return true;
}

void AppendLine(QByteArray& contents, QByteArrayView text) {
    contents.append(text);
    contents.append(kLineEnd);
}

// The file's lines that the offered texts do not stand for, with their line ends. A line is
// taken whole by an equal text, or else piece by piece as the table cut it; the pieces left
// between taken ones stay together.
QByteArray UntakenLines(const QByteArray& fileBytes, TextCounts& offered) {
    QByteArray untaken;
    for (const QByteArrayView line : FileLines(fileBytes)) {
        if (line.isEmpty() || Take(offered, line)) {
            continue;
        }
        qsizetype runStart = -1;
        for (qsizetype at = 0; at < line.size(); at += kPieceBytes) {
            const QByteArrayView piece = line.sliced(at, std::min(kPieceBytes, line.size() - at));
            if (!Take(offered, ShownText(piece))) {
                runStart = runStart < 0 ? at : runStart;
            } else if (runStart >= 0) {
                AppendLine(untaken, line.sliced(runStart, at - runStart));
                runStart = -1;
            }
        }
        if (runStart >= 0) {
            AppendLine(untaken, line.sliced(runStart));
        }
    }
    return untaken;
}

// The bytes of the phrase file; empty when there is none yet, nothing when it cannot be read.
std::optional<QByteArray> CurrentPhraseFile() {
    if (!QFileInfo::exists(QFile::decodeName(kPhraseFileName))) {
        return QByteArray();
    }
    QFile file;
    if (!OpenRegularFileForReading(file, kPhraseFileName)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

void ReadPhraseTable(QIODevice& file, PhraseTable& table) {
    int pending = -1;
    for (auto& slot : table) {
        slot.fill('\0');
        for (qsizetype at = 0; at < kPieceBytes; ++at) {
            const int byte = NextTextModeByte(file, pending);
            if (byte < 0) {
                break;
            }
            slot[at] = static_cast<char>(byte);
            if (byte == '\n') {
                break;
            }
        }
    }
}

void LoadPhraseTable() {
    // The file is opened for appending as well, which creates it when it is missing; the empty
    // append changes nothing else.
    QFile file;
    if (AppendToFile(kPhraseFileName, QByteArray()) &&
        OpenRegularFileForReading(file, kPhraseFileName)) {
        ReadPhraseTable(file, g_phraseTable);
    }
}

QByteArrayList PhraseListItems(const PhraseTable& table) {
    QByteArrayList items;
    for (const auto& slot : table) {
        QByteArray text(slot.data(), qstrnlen(slot.data(), slot.size()));
        if (text.isEmpty()) {
            continue;
        }
        if (text.endsWith('\n')) {
            text.chop(1);
        }
        items.append(text);
    }
    return items;
}

QByteArray PhraseLine(const QByteArray& text) {
    return text + kLineEnd;
}

QByteArray MergeAfterRemoval(const QByteArray& fileBytes, const QByteArrayList& listItems,
                             const QByteArray& removedItem, const QByteArrayList& removedThisRun) {
    TextCounts listed;
    for (const QByteArray& item : listItems) {
        if (!item.isEmpty()) {
            ++listed[item];
        }
    }
    // The deleted item still stands for its copy in the file, so that the copy goes.
    TextCounts offered = listed;
    if (!removedItem.isEmpty()) {
        ++offered[removedItem];
    }
    const QByteArray untaken = UntakenLines(fileBytes, offered);

    TextCounts removedEarlier;
    for (const QByteArray& text : removedThisRun) {
        ++removedEarlier[text];
    }
    // Per text, how many list items are written: all but those that the file no longer holds
    // and that an earlier removal accounts for. What is left of the offered copies is what the
    // file lacks; the deleted item counts among them only when the file held no copy, and then
    // every listed copy is missing anyway.
    TextCounts written;
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const qsizetype missing = offered.value(it.key());
        written[it.key()] = it.value() - std::min(missing, removedEarlier.value(it.key()));
    }

    QByteArray contents;
    for (const QByteArray& item : listItems) {
        if (!item.isEmpty() && written[item]-- > 0) {
            AppendLine(contents, item);
        }
    }
    return contents + untaken;
}

bool RewritePhraseFile(const QByteArrayList& listItems, const QByteArray& removedItem) {
    const std::optional<QByteArray> current = CurrentPhraseFile();
    if (!current ||
        !SaveFileWhole(kPhraseFileName,
                       MergeAfterRemoval(*current, listItems, removedItem, g_removedPhrases))) {
        return false;
    }
    if (!removedItem.isEmpty()) {
        g_removedPhrases.append(removedItem);
    }
    return true;
}

void ResetPhraseState() {
    g_phraseTable = {};
    g_newPhraseText.clear();
    g_removedPhrases.clear();
}
