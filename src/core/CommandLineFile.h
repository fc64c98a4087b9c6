// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// A file named on the command line, as the user meant it: relative to the folder the command
// was typed in (OKURIMO_CALLER_DIR, which the launcher sets before it changes into the data
// folder), else to the current folder. Taken as bytes: a name need not be UTF-8.
QByteArray ResolveCommandLineFile(const QByteArray& argument);

// True when writing to the path would write one of the data folder's own files, which an export
// must never replace: a month file, the phrases, the colours, the recovery file, the lock, the
// socket, the calendar id or the publish files (core/DataFileNames). That is a file there now,
// another name of one, or a name in the data folder that the folder's reader takes for one (a
// month that has no file yet included), also when links lead to it.
bool IsDataFile(const QByteArray& path);
