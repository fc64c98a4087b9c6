// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// A file named on the command line, as the user meant it: relative to the folder the command
// was typed in (OKURIMO_CALLER_DIR, which the launcher sets before it changes into the data
// folder), else to the current folder. Taken as bytes: a name need not be UTF-8.
QByteArray ResolveCommandLineFile(const QByteArray& argument);

// True when the path names one of the data folder's own files (a month file, the phrases, the
// colours, the calendar id or the publish files), which an export must never replace.
bool IsDataFile(const QByteArray& path);
