// SPDX-License-Identifier: MIT
#pragma once

// okurimo --search TEXT: prints one line per match of the data folder's schedules,
// "2006-05-02<TAB>text" in UTF-8, oldest first. Exit status 0 with matches, 1 without, 2 for
// bad arguments. Needs no display.
int RunSearchCommand(int argc, char** argv);
