// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// okurimo --search TEXT: prints one line per match of the data folder's schedules,
// "2006-05-02<TAB>text" in UTF-8, oldest first. Exit status 0 with matches, 1 without, 2 for
// bad arguments. Month files not searched (too large, unreadable) are named on standard error;
// a failed write to standard output (a full disk, a closed pipe) ends the command with one line
// there and status 1. Needs no display.
int RunSearchCommand(int argc, char** argv);

// A text as the command prints it, so that it cannot act on the terminal or break the columns:
// every control character (C0, DEL and C1; TAB, CR and LF among them) is written as `cat -v`
// writes it, "^[" for ESC, "^I" for TAB, "^?" for DEL, "M-^[" for U+009B.
QString VisibleText(const QString& text);
