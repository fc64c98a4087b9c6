// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QByteArrayList>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/PhraseFile.h"
#include "core/Text.h"

namespace {

// The file's lines, each with its line end; a last line without one counts as a line.
QByteArrayList LinesWithEnds(const QByteArray& bytes) {
    QByteArrayList lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lineFeed = bytes.indexOf('\n', start);
        const qsizetype end = lineFeed < 0 ? bytes.size() : lineFeed + 1;
        lines.append(bytes.sliced(start, end - start));
        start = end;
    }
    return lines;
}

// Whether `after` is `before` with at most one whole line taken out.
bool AtMostOneLineGone(const QByteArray& before, const QByteArray& after) {
    const QByteArrayList was = LinesWithEnds(before);
    const QByteArrayList is = LinesWithEnds(after);
    if (is.size() != was.size() && is.size() != was.size() - 1) {
        return false;
    }
    // Lines the removal skipped over: one at most, and none when as many lines are left.
    const qsizetype gone = was.size() - is.size();
    qsizetype skipped = 0;
    for (qsizetype line = 0; line < is.size(); ++line) {
        if (is[line] != was[line + skipped] &&
            (++skipped > gone || is[line] != was[line + skipped])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The input holds the file's bytes, a 0x1F byte, then one byte per action in one opening of the
// list: a byte below 0xC0 removes the item at that index (modulo the list's length; the blank and
// empty items are refused, as the dialog refuses them), a higher one adds the text of the next
// bytes up to a 0x1E. The file changes only by those actions, so every removal must find its
// line, and take out at most one whole line, leaving every other byte as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\x1f');
    QByteArray bytes = split < 0 ? input : input.first(split);
    const QByteArray actions = split < 0 ? QByteArray() : input.sliced(split + 1);

    PhraseTable table{};
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const PhraseStartUp read = ReadPhraseTable(file, table);
    file.close();
    PhraseFileRun run(read.lines);
    QByteArrayList items = PhraseListItems(table) << QByteArray();
    std::vector<PhraseSource> sources = PhraseListSources(table, read.sources);
    sources.emplace_back();
    if (std::cmp_not_equal(sources.size(), items.size())) {
        std::abort();
    }

    for (qsizetype at = 0; at < actions.size(); ++at) {
        const auto action = static_cast<unsigned char>(actions.at(at));
        if (action >= 0xC0) {
            qsizetype end = actions.indexOf('\x1e', at + 1);
            end = end < 0 ? actions.size() : end;
            const QByteArray text = actions.sliced(at + 1, end - at - 1);
            at = end;
            const QByteArray line = LineBreaksToBlanks(text);
            if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
                bytes += "\r\n";
            }
            bytes += PhraseLine(line);
            items.append(text);
            sources.push_back(run.RecordAppend(line));
            continue;
        }
        const qsizetype index = action % items.size();
        if (items[index].isEmpty()) {
            continue;
        }
        const PhraseSource source = sources[index];
        items.removeAt(index);
        sources.erase(sources.begin() + index);
        const std::optional<QByteArray> after = run.ContentsAfterRemoval(bytes, source);
        if (!after || !AtMostOneLineGone(bytes, *after)) {
            std::abort();
        }
        bytes = *after;
        run.RecordRemoval(source);
    }
    return 0;
}
