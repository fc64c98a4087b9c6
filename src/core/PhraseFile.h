// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <array>
#include <optional>
#include <vector>

#include "core/PhraseFileRun.h"

class QIODevice;

// The stock phrases are kept in "listbox.txt" in the current folder, one phrase per line, CP932,
// each line the program writes ending in CR LF. The file is read into g_phraseTable once, at
// start-up; the phrase buttons of the input dialog change the file at once but never the table,
// so a change reaches the list at the next start.

inline constexpr char kPhraseFileName[] = "listbox.txt";

inline constexpr int kPhraseSlots = 100;
inline constexpr int kPhraseSlotSize = 50;
// The longest piece of the file a slot holds: a slot keeps one byte for its terminating zero.
inline constexpr qsizetype kPhrasePieceBytes = kPhraseSlotSize - 1;

// Each slot holds a zero-terminated piece of the file of at most kPhraseSlotSize - 1 bytes, cut
// as the start-up read cut it: a line with its line feed, or the first bytes of a longer line.
using PhraseTable = std::array<std::array<char, kPhraseSlotSize>, kPhraseSlots>;

// The line and piece of the file each slot came from (Kind::None for a slot the read did not
// reach).
using PhraseSlotSources = std::array<PhraseSource, kPhraseSlots>;

// What the start-up read learnt of the file besides the table.
struct PhraseStartUp {
    PhraseSlotSources sources{};
    std::vector<StartUpPhraseLine> lines;
};

// All zero at program start; filled by LoadPhraseTable and never changed afterwards.
extern PhraseTable g_phraseTable;
// Where each slot of g_phraseTable came from; filled with it.
extern PhraseSlotSources g_phraseSources;
// The text of the latest add; nothing else reads it.
extern QByteArray g_newPhraseText;
// The lines of the file this run read at start-up, appended and removed.
extern PhraseFileRun g_phraseFileRun;

// Fills the 100 slots in order, each as fgets(slot, 50, file) fills it from a file opened in
// Windows text mode: at most 49 bytes, up to and including the first line feed, CR LF read as
// one line feed and a lone CR kept as a byte; a read at the end of the file leaves its slot
// empty. Bytes count singly, so a double-byte character can be cut between two slots. A NUL
// byte is stored as read, so the slot's text ends there and the rest of that piece is not shown.
// Reads no further than the 100 slots take in (and one byte after a CR); it peeks at the bytes
// after the last slot to tell whether the table took in the whole of that slot's line. Returns
// the line and piece each slot came from and the lines the table took in. Open the device
// without QIODevice::Text.
PhraseStartUp ReadPhraseTable(QIODevice& file, PhraseTable& table);

// Reads "listbox.txt" into g_phraseTable, g_phraseSources and g_phraseFileRun, creating an empty
// file when there is none. A file that cannot be opened for reading and appending, or a name that
// is no regular file (a directory, a FIFO, a device: never opened), leaves the table empty without
// a message; so does a file above the size limit, which is noted as left alone and never written
// to.
void LoadPhraseTable();

// The items the input dialog lists for the table, in slot order: every non-empty slot's text
// without its final line feed, so that a slot holding only a line feed is an empty item. The
// blank last item of the list is not included.
QByteArrayList PhraseListItems(const PhraseTable& table);
// The sources of those items, in the same order.
std::vector<PhraseSource> PhraseListSources(const PhraseTable& table,
                                            const PhraseSlotSources& sources);

// One line of the file: the phrase and the line end of a file written in text mode.
QByteArray PhraseLine(const QByteArray& text);

// Appends the phrase as a new line of "listbox.txt", creating the file when missing. A last line
// without its line end is ended first, so the phrase never runs on from it, and a line break in
// the phrase is written as one blank. Returns the source of the list item that shows the line,
// recorded in g_phraseFileRun; nothing when the file cannot be read or written: it then stays as
// it was.
std::optional<PhraseSource> AppendPhrase(const QByteArray& text);

// Takes out of "listbox.txt" the one line that removing the item takes (see PhraseFileRun; none
// for a piece of a line other pieces of which are still listed), every other byte unchanged, and
// records the removal in g_phraseFileRun. The file is replaced whole even when no line goes, so
// that a file that cannot be written is reported all the same. False when the file could not be
// read or replaced, or the line is not where it was; the file and the record then stay as they
// were.
bool RemovePhrase(const PhraseSource& item);

// Restores the state of program start, for tests.
void ResetPhraseState();
