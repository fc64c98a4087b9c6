// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>
#include <vector>

// Where an item of the input dialog's phrase list came from, so that removing the item takes out
// its own line of the phrase file and no other.
struct PhraseSource {
    enum class Kind {
        // In no line of the file: the blank item, or an add that could not be written.
        None,
        // A piece of a line the start-up read took into the table.
        StartUp,
        // A line appended by an add of this run.
        Appended,
    };
    Kind kind = Kind::None;
    // StartUp: the line's index in the file as start-up read it. Appended: the append's index
    // among this run's appends.
    qsizetype line = 0;
    // StartUp: which 49-byte piece of the line the item shows.
    qsizetype piece = 0;

    friend bool operator==(const PhraseSource&, const PhraseSource&) = default;
};

// One line of the phrase file as the start-up read took it into the table.
struct StartUpPhraseLine {
    // The line as text mode reads it, without its line end.
    QByteArray text;
    // Whether the table took in all of the line's text; a line that runs on beyond the table is
    // never removed, since the list never showed all of it.
    bool whole = false;
    // Per piece, whether the list shows it with a text that can be chosen and removed (an empty
    // piece, or one that starts with a NUL byte, shows none).
    std::vector<bool> shown;

    friend bool operator==(const StartUpPhraseLine&, const StartUpPhraseLine&) = default;
};

// The phrase file as this run knows it: the lines the start-up read took in and, in file order
// after every start-up line, the lines appended since. A removal takes out exactly the line its
// item came from, found by its place in the current file and checked by its text; a line cut
// into pieces goes once every piece of it that the list shows has been removed in this run.
class PhraseFileRun {
  public:
    PhraseFileRun() = default;
    // The lines the table took in, the file's first line first.
    explicit PhraseFileRun(std::vector<StartUpPhraseLine> startUpLines);

    // Records a line appended to the file (its text without line end) and returns the source of
    // the list item that shows it.
    PhraseSource RecordAppend(const QByteArray& text);

    // The file's bytes once the item is removed: without the item's line when this removal
    // takes it, otherwise unchanged. Every other byte stays, line ends and empty lines too.
    // Nothing when the line is not where this run's record puts it or holds another text (the
    // file was changed by someone else): then no line may be taken. Linear in the file's size.
    std::optional<QByteArray> ContentsAfterRemoval(const QByteArray& fileBytes,
                                                   const PhraseSource& item) const;

    // Records the removal of the item once the file holds ContentsAfterRemoval.
    void RecordRemoval(const PhraseSource& item);

    friend bool operator==(const PhraseFileRun&, const PhraseFileRun&) = default;

  private:
    // A line of the current file: its index counted from the first line or from the last one,
    // and the text it must hold.
    struct LinePlace {
        qsizetype index;
        bool fromEnd;
        QByteArray text;
    };

    // The line that removing the item takes out of the file; nothing when it takes none.
    std::optional<LinePlace> LineToRemove(const PhraseSource& item) const;
    // Whether removing the item leaves no shown piece of its start-up line in the list.
    bool TakesLastShownPiece(const PhraseSource& item) const;

    std::vector<StartUpPhraseLine> m_startUp;
    std::vector<bool> m_startUpRemoved;
    std::vector<std::vector<bool>> m_piecesRemoved;
    QByteArrayList m_appended;
    std::vector<bool> m_appendedRemoved;
};
