// SPDX-License-Identifier: MIT
#include "core/PhraseFileRun.h"

#include <QByteArrayView>

#include <algorithm>
#include <utility>

namespace {

// A line of the file: its first byte and the byte after its line feed (or the file's end).
struct LineExtent {
    qsizetype start;
    qsizetype end;
};

// The line `index` lines after the first; nothing when the file has fewer lines.
std::optional<LineExtent> LineFromStart(const QByteArray& bytes, qsizetype index) {
    qsizetype start = 0;
    for (qsizetype line = 0; line < index; ++line) {
        const qsizetype lineFeed = bytes.indexOf('\n', start);
        if (lineFeed < 0) {
            return std::nullopt;
        }
        start = lineFeed + 1;
    }
    // Reached with `start` at the end when the file is empty or `index` equals the number of
    // lines: in "a\r\nb\r\n" index 2 arrives at 6, the size, and the empty rest after the last
    // line feed is no line.
    if (start >= bytes.size()) {
        return std::nullopt;
    }
    const qsizetype lineFeed = bytes.indexOf('\n', start);
    return LineExtent{start, lineFeed < 0 ? bytes.size() : lineFeed + 1};
}

// The line `index` lines before the last; a last line without line end counts as a line.
std::optional<LineExtent> LineFromEnd(const QByteArray& bytes, qsizetype index) {
    qsizetype end = bytes.size();
    for (qsizetype line = 0;; ++line) {
        if (end == 0) {
            return std::nullopt;
        }
        // The line ends at `end`: its own line feed, if any, is the byte before.
        const qsizetype ownLineFeed = bytes.at(end - 1) == '\n' ? end - 1 : end;
        // A line feed at byte 0 is an empty first line with nothing before it. It needs its own
        // case because lastIndexOf takes -1 as "from the last byte": for "\nab\n" and index 1 it
        // would find byte 3 and put the start behind the end.
        const qsizetype previous = ownLineFeed == 0 ? -1 : bytes.lastIndexOf('\n', ownLineFeed - 1);
        const qsizetype start = previous + 1;
        if (line == index) {
            return LineExtent{start, end};
        }
        end = start;
    }
}

// The line's text as text mode reads it: without its line feed and a CR right before it.
QByteArrayView LineText(const QByteArray& bytes, LineExtent line) {
    QByteArrayView text(bytes.constData() + line.start, line.end - line.start);
    // A CR goes only together with its line feed; one that ends the file without a line feed stays
    // in the text, as the start-up read keeps it.
    if (text.endsWith('\n')) {
        text.chop(text.endsWith("\r\n") ? 2 : 1);
    }
    return text;
}

}  // namespace

// The size is taken from m_startUp, not from the parameter, which has been moved from by then;
// this relies on m_startUp being declared before m_startUpRemoved.
PhraseFileRun::PhraseFileRun(std::vector<StartUpPhraseLine> startUpLines)
    : m_startUp(std::move(startUpLines)), m_startUpRemoved(m_startUp.size(), false) {
    for (const StartUpPhraseLine& line : m_startUp) {
        m_piecesRemoved.emplace_back(line.shown.size(), false);
    }
}

PhraseSource PhraseFileRun::RecordAppend(const QByteArray& text) {
    m_appended.append(text);
    // Entries are only flagged, never erased, so the indices in sources already handed out keep
    // their meaning.
    m_appendedRemoved.push_back(false);
    return {PhraseSource::Kind::Appended, m_appended.size() - 1, 0};
}

// Expects item.line to be a valid start-up index. The item's own piece counts as gone, since its
// removal is recorded only later. A 120-byte line has pieces 0, 1 and 2: after 0 and 2 are
// removed, removing 1 takes the line.
bool PhraseFileRun::TakesLastShownPiece(const PhraseSource& item) const {
    const StartUpPhraseLine& line = m_startUp[item.line];
    const std::vector<bool>& removed = m_piecesRemoved[item.line];
    for (std::size_t piece = 0; piece < line.shown.size(); ++piece) {
        if (line.shown[piece] && !removed[piece] && std::cmp_not_equal(piece, item.piece)) {
            return false;
        }
    }
    return line.whole;
}

std::optional<PhraseFileRun::LinePlace> PhraseFileRun::LineToRemove(
    const PhraseSource& item) const {
    switch (item.kind) {
        case PhraseSource::Kind::None:
            return std::nullopt;
        case PhraseSource::Kind::StartUp: {
            // The bounds come first because the later tests index with item.line. A line already
            // taken out must stop here, or its place would now be that of the line after it.
            if (item.line < 0 || std::cmp_greater_equal(item.line, m_startUp.size()) ||
                m_startUpRemoved[item.line] || !TakesLastShownPiece(item)) {
                return std::nullopt;
            }
            const auto removedBefore =
                std::count(m_startUpRemoved.begin(), m_startUpRemoved.begin() + item.line, true);
            return LinePlace{item.line - removedBefore, false, m_startUp[item.line].text};
        }
        case PhraseSource::Kind::Appended: {
            if (item.line < 0 || item.line >= m_appended.size() || m_appendedRemoved[item.line]) {
                return std::nullopt;
            }
            // Counted from the end, because the table may have filled up before the file's end,
            // which leaves the number of lines before the appended ones unknown. With three
            // appends and the second removed, the first has index 1 from the end.
            const auto keptAfter = std::count(m_appendedRemoved.begin() + item.line + 1,
                                              m_appendedRemoved.end(), false);
            return LinePlace{keptAfter, true, m_appended[item.line]};
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> PhraseFileRun::ContentsAfterRemoval(const QByteArray& fileBytes,
                                                              const PhraseSource& item) const {
    const std::optional<LinePlace> place = LineToRemove(item);
    if (!place) {
        return fileBytes;
    }
    const std::optional<LineExtent> line = place->fromEnd ? LineFromEnd(fileBytes, place->index)
                                                          : LineFromStart(fileBytes, place->index);
    if (!line || LineText(fileBytes, *line) != place->text) {
        return std::nullopt;
    }
    QByteArray contents;
    contents.reserve(fileBytes.size() - (line->end - line->start));
    contents.append(QByteArrayView(fileBytes).first(line->start));
    contents.append(QByteArrayView(fileBytes).sliced(line->end));
    return contents;
}

void PhraseFileRun::RecordRemoval(const PhraseSource& item) {
    // Asked before any flag changes, so that it gives the answer ContentsAfterRemoval acted on.
    const bool takesLine = LineToRemove(item).has_value();
    if (item.kind == PhraseSource::Kind::Appended && takesLine) {
        m_appendedRemoved[item.line] = true;
    }
    if (item.kind == PhraseSource::Kind::StartUp && item.line >= 0 &&
        std::cmp_less(item.line, m_startUp.size())) {
        std::vector<bool>& removed = m_piecesRemoved[item.line];
        if (item.piece >= 0 && std::cmp_less(item.piece, removed.size())) {
            removed[item.piece] = true;
        }
        // The earlier value is kept because removing the same item again yields false here;
        // clearing the flag would shift the places of all later start-up lines.
        m_startUpRemoved[item.line] = m_startUpRemoved[item.line] || takesLine;
    }
}
