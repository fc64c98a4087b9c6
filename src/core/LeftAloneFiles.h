// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The data files this run did not load because they are above the size limit. The loaders note
// them; the calendar window names each to the user once in the run.

void NoteFileLeftAlone(const QByteArray& name);
// The files noted and not yet named, in the order noted; each is handed out once.
QByteArrayList TakeFilesLeftAloneToTell();

// Restores the state of program start, for tests.
void ResetLeftAloneFiles();
