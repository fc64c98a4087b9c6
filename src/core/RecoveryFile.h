// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <array>
#include <optional>

#include "core/GridCells.h"

// The recovery file keeps the texts of the shown month that were registered or deleted but not
// yet saved, so that a kill, a crash or a logout does not lose them. It is the program's own
// file, never a month file: its name does not start with "FNo", and its first line names it.
//
//   Okurimo recovery 1
//   # comment lines (the format, for whoever opens the file)
//   month YEAR MONTH
//   37 lines, one per grid cell: the cell's CP932 bytes, each byte below 0x20, 0x7F, '#' and
//   '%' written as '%' and two upper-case hexadecimal digits
//   end
//
// Lines end with CR LF; a lone LF is accepted.
inline constexpr char kRecoveryFileName[] = "okurimo-recovery.txt";

struct UnsavedMonth {
    int year = 0;
    int month = 0;
    std::array<QByteArray, kGridCells> texts;
};

QByteArray FormatRecoveryFile(const UnsavedMonth& unsaved);

// Nothing unless the bytes are exactly a recovery file as written above: any other bytes,
// a cut-off file included, give nothing.
std::optional<UnsavedMonth> ParseRecoveryFile(const QByteArray& bytes);

// The folder's recovery file, read as the window offers it: nothing when there is none or it is
// no whole recovery file. One above the data file size limit is not read; it is noted as left
// alone (core/LeftAloneFiles) for the window to name.
std::optional<UnsavedMonth> ReadRecoveryFile();

// Writes the folder's recovery file for the texts; false when it could not. Texts whose file would
// be above the data file size limit are not written, as the next start would not read them.
bool KeepRecoveryFile(const UnsavedMonth& unsaved);

// Removes the folder's recovery file, once its texts are saved or given up. One above the size
// limit was never read, so it may hold what the user still wants: it stays.
void DiscardRecoveryFile();
