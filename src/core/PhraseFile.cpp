#include "core/PhraseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <optional>

#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"
#include "core/PhraseMerge.h"
#include "core/Text.h"

PhraseTable g_phraseTable{};
QByteArray g_newPhraseText;
QByteArrayList g_removedPhrases;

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

// The bytes of the phrase file; empty when there is none yet, nothing when it cannot be read or
// is above the size limit.
std::optional<QByteArray> CurrentPhraseFile() {
    if (!QFileInfo::exists(QFile::decodeName(kPhraseFileName))) {
        return QByteArray();
    }
    QFile file;
    if (OpenDataFile(file, kPhraseFileName).seen != FileSeen::Read) {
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
    if (!QFileInfo::exists(QFile::decodeName(kPhraseFileName))) {
        return false;
    }
    QFile file;
    if (OpenDataFile(file, kPhraseFileName).seen != FileSeen::Read) {
        return std::nullopt;
    }
    char last = '\n';
    if (file.size() > 0 && (!file.seek(file.size() - 1) || !file.getChar(&last))) {
        return std::nullopt;
    }
    return last != '\n';
}

}  // namespace

void ReadPhraseTable(QIODevice& file, PhraseTable& table) {
    int pending = -1;
    for (auto& slot : table) {
        slot.fill('\0');
        for (qsizetype at = 0; at < kPhrasePieceBytes; ++at) {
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
    if (!AppendToFile(kPhraseFileName, QByteArray())) {
        return;
    }
    const FileSeen seen = OpenDataFile(file, kPhraseFileName).seen;
    if (seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(kPhraseFileName);
    }
    if (seen == FileSeen::Read) {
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

bool AppendPhrase(const QByteArray& text) {
    const std::optional<bool> endsInsideALine = EndsInsideALine();
    return endsInsideALine &&
           AppendToFile(kPhraseFileName, (*endsInsideALine ? QByteArray(kLineEnd) : QByteArray()) +
                                             PhraseLine(LineBreaksToBlanks(text)));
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
