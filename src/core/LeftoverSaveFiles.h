// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <chrono>

// A whole-file save writes its temporary file under the data file's name followed by a dot and
// six random ASCII letters ("FNo20065.pFNoqQ"); a process killed between making that file and
// renaming it over the data file leaves it behind.
inline constexpr int kTemporarySuffixLetters = 6;

// Whether the name is one a save of this program gives its temporary file: a data file's name
// (IsDataFileName), a dot and six ASCII letters of which one after the first is upper case and
// one is lower case. That last part keeps names a person gives, such as "FNo20065.backup" or
// "setini.Before", out of the rule; the saver draws only names it meets.
bool IsSaveLeftoverName(const QByteArray& name);

// Whether the six letters are mixed as the rule above asks.
bool IsMixedCaseSuffix(QByteArrayView letters);

// Removes from the current folder the regular files with such names last changed before the
// given moment (the program's start), so that no save running now loses its file. Links,
// folders and every other name are left alone.
void RemoveLeftoverSaveFiles(std::chrono::system_clock::time_point programStart);
