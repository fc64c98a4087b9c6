#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The contents of the phrase file after a removal, from its current bytes, the items of the open
// list after the removal (every item, in list order), the text of the item the removal deleted
// (empty when it deleted none) and the items earlier removals of this run took out.
//
// The rewritten file is the list's non-empty items in list order, followed by the file's own
// lines that no list item stands for (lines beyond the table, phrases appended in earlier
// openings), in file order; the deleted item takes one copy of its text out of the file, and a
// list item the file no longer holds is left out as long as an earlier removal accounts for it.
//
// A list item stands for a file line equal to it, or for one 49-byte piece of a longer line as
// the table cut it (up to a NUL byte, as the list shows it); consecutive pieces of a line that no
// item stands for stay together as one line.
//
// Consecutive list items that are consecutive pieces of one file line are written back as one
// line, joined by the pieces of that line after them that no item stands for (the part beyond
// the table), so a removal never breaks a long phrase in two; a first piece listed alone joins
// the rest of its line the same way.
//
// Empty lines are never written, and every line ends in CR LF.
QByteArray MergeAfterRemoval(const QByteArray& fileBytes, const QByteArrayList& listItems,
                             const QByteArray& removedItem, const QByteArrayList& removedThisRun);
