#include "core/PhraseMerge.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/PhraseFile.h"

namespace {

using TextCounts = QHash<QByteArray, qsizetype>;

// A piece of the file: the index of its line and its index within the line.
using PieceRef = std::pair<qsizetype, qsizetype>;

// Consecutive list items standing for consecutive pieces of one file line, and the line they
// are written back as.
struct PieceRun {
    qsizetype firstItem;
    qsizetype items;
    QByteArray text;
};

// The text a piece shows: a slot is read as a C string.
QByteArrayView ShownText(QByteArrayView piece) {
    const void* nul = std::memchr(piece.data(), '\0', static_cast<size_t>(piece.size()));
    return nul == nullptr ? piece : piece.first(static_cast<const char*>(nul) - piece.data());
}

QByteArray Bytes(QByteArrayView text) {
    return QByteArray::fromRawData(text.data(), text.size());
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

// The pieces the table cuts a line into: 49 bytes each, the last one shorter or as long.
qsizetype PieceCount(QByteArrayView line) {
    return (line.size() + kPhrasePieceBytes - 1) / kPhrasePieceBytes;
}

QByteArrayView Piece(QByteArrayView line, qsizetype piece) {
    const qsizetype at = piece * kPhrasePieceBytes;
    return line.sliced(at, std::min(kPhrasePieceBytes, line.size() - at));
}

// Takes one of the offered copies of the text, if any is left.
bool Take(TextCounts& offered, QByteArrayView text) {
    if (text.isEmpty()) {
        return false;
    }
    const auto found = offered.find(Bytes(text));
    if (found == offered.end() || found.value() == 0) {
        return false;
    }
    --found.value();
    return true;
}

void AppendLine(QByteArray& contents, QByteArrayView text) {
    contents.append(PhraseLine(Bytes(text)));
}

// Which list items stand for pieces of the file's long lines, found by their places in the list
// rather than by their texts alone, so that the pieces of one line find each other again.
class PieceRuns {
  public:
    PieceRuns(const QList<QByteArrayView>& lines, const QByteArrayList& items)
        : m_lines(lines), m_items(items), m_runOfItem(items.size(), -1) {
        FindCandidates();
        FindLongestRuns();
        FindFirstPiecesAlone();
    }

    qsizetype RunOfItem(qsizetype item) const { return m_runOfItem[item]; }
    qsizetype RunOfPiece(PieceRef piece) const { return m_runOfPiece.value(piece, -1); }
    bool LineHasRun(qsizetype line) const { return m_linesWithRuns.contains(line); }
    PieceRun& Run(qsizetype run) { return m_runs[run]; }

  private:
    // For every non-empty item text, the pieces of lines cut into several that show it, in file
    // order.
    void FindCandidates() {
        for (const QByteArray& item : m_items) {
            if (!item.isEmpty()) {
                m_candidates.insert(item, {});
            }
        }
        for (qsizetype line = 0; line < m_lines.size(); ++line) {
            const qsizetype pieces = PieceCount(m_lines[line]);
            for (qsizetype piece = 0; pieces > 1 && piece < pieces; ++piece) {
                const auto found = m_candidates.find(Bytes(ShownText(Piece(m_lines[line], piece))));
                if (found != m_candidates.end()) {
                    found->append({line, piece});
                }
            }
        }
    }

    // How many items from `item` on show the pieces from `start` on, none of them taken yet.
    qsizetype MatchLength(qsizetype item, PieceRef start) const {
        const auto [line, first] = start;
        const qsizetype pieces = PieceCount(m_lines[line]);
        qsizetype length = 0;
        while (item + length < m_items.size() && first + length < pieces &&
               m_runOfItem[item + length] < 0 && !m_runOfPiece.contains({line, first + length}) &&
               !m_items[item + length].isEmpty() &&
               m_items[item + length] == ShownText(Piece(m_lines[line], first + length))) {
            ++length;
        }
        return length;
    }

    // Runs of two or more items, the longest first found at each place, left to right.
    void FindLongestRuns() {
        for (qsizetype item = 0; item < m_items.size();) {
            qsizetype reach = item;
            while (reach < m_items.size() && !m_candidates.value(m_items[reach]).isEmpty()) {
                ++reach;
            }
            PieceRef best{};
            qsizetype bestLength = 1;
            for (const PieceRef& start : m_candidates.value(m_items[item])) {
                const qsizetype length = MatchLength(item, start);
                if (length > bestLength) {
                    best = start;
                    bestLength = length;
                }
                if (bestLength == reach - item) {
                    break;
                }
            }
            if (bestLength > 1) {
                AddRun(item, best, bestLength);
            }
            item += bestLength;
        }
    }

    // The first piece of a line of which nothing else is listed: the table ended after it.
    void FindFirstPiecesAlone() {
        for (qsizetype item = 0; item < m_items.size(); ++item) {
            if (m_runOfItem[item] >= 0) {
                continue;
            }
            for (const PieceRef& start : m_candidates.value(m_items[item])) {
                if (start.second == 0 && !LineHasRun(start.first)) {
                    AddRun(item, start, 1);
                    break;
                }
            }
        }
    }

    void AddRun(qsizetype item, PieceRef start, qsizetype length) {
        const qsizetype run = m_runs.size();
        PieceRun added{item, length, {}};
        for (qsizetype at = 0; at < length; ++at) {
            added.text += m_items[item + at];
            m_runOfItem[item + at] = run;
            m_runOfPiece.insert({start.first, start.second + at}, run);
        }
        m_runs.append(added);
        m_linesWithRuns.insert(start.first);
    }

    const QList<QByteArrayView>& m_lines;
    const QByteArrayList& m_items;
    QHash<QByteArray, QList<PieceRef>> m_candidates;
    QList<qsizetype> m_runOfItem;
    QHash<PieceRef, qsizetype> m_runOfPiece;
    QSet<qsizetype> m_linesWithRuns;
    QList<PieceRun> m_runs;
};

// The file's lines that neither the runs nor the offered texts stand for, with their line ends.
// A line without runs is taken whole by an equal text; otherwise piece by piece. The pieces
// left after a run join it; those left between taken ones stay together as a line of their own.
QByteArray UntakenLines(const QList<QByteArrayView>& lines, PieceRuns& runs, TextCounts& offered) {
    QByteArray untaken;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QByteArrayView line = lines[index];
        if (line.isEmpty() || (!runs.LineHasRun(index) && Take(offered, line))) {
            continue;
        }
        qsizetype untakenStart = -1;
        qsizetype joinedRun = -1;
        const auto endUntaken = [&](qsizetype end) {
            if (untakenStart >= 0) {
                AppendLine(untaken, line.sliced(untakenStart, end - untakenStart));
                untakenStart = -1;
            }
        };
        for (qsizetype piece = 0; piece < PieceCount(line); ++piece) {
            const qsizetype at = piece * kPhrasePieceBytes;
            const QByteArrayView bytes = Piece(line, piece);
            const qsizetype run = runs.RunOfPiece({index, piece});
            if (run >= 0 || Take(offered, ShownText(bytes))) {
                endUntaken(at);
                joinedRun = run;
            } else if (joinedRun >= 0) {
                runs.Run(joinedRun).text += bytes;
            } else if (untakenStart < 0) {
                untakenStart = at;
            }
        }
        endUntaken(line.size());
    }
    return untaken;
}

}  // namespace

QByteArray MergeAfterRemoval(const QByteArray& fileBytes, const QByteArrayList& listItems,
                             const QByteArray& removedItem, const QByteArrayList& removedThisRun) {
    const QList<QByteArrayView> lines = FileLines(fileBytes);
    PieceRuns runs(lines, listItems);
    TextCounts listed;
    for (qsizetype item = 0; item < listItems.size(); ++item) {
        if (!listItems[item].isEmpty() && runs.RunOfItem(item) < 0) {
            ++listed[listItems[item]];
        }
    }
    // The deleted item still stands for its copy in the file, so that the copy goes.
    TextCounts offered = listed;
    if (!removedItem.isEmpty()) {
        ++offered[removedItem];
    }
    const QByteArray untaken = UntakenLines(lines, runs, offered);

    TextCounts removedEarlier;
    for (const QByteArray& text : removedThisRun) {
        ++removedEarlier[text];
    }
    // Per text, how many list items are written: all but those that the file no longer holds
    // and that an earlier removal accounts for. What is left of the offered copies is what the
    // file lacks; the deleted item counts among them only when the file held no copy, and then
    // every listed copy is missing anyway. A run always stands for a line the file holds.
    TextCounts written;
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const qsizetype missing = offered.value(it.key());
        written[it.key()] = it.value() - std::min(missing, removedEarlier.value(it.key()));
    }

    QByteArray contents;
    for (qsizetype item = 0; item < listItems.size(); ++item) {
        const qsizetype run = runs.RunOfItem(item);
        if (run >= 0) {
            AppendLine(contents, runs.Run(run).text);
            item += runs.Run(run).items - 1;
        } else if (!listItems[item].isEmpty() && written[listItems[item]]-- > 0) {
            AppendLine(contents, listItems[item]);
        }
    }
    return contents + untaken;
}
