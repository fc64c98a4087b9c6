// SPDX-License-Identifier: MIT
#pragma once

// `okurimo --pdf FILE [YEAR MONTH]`: writes the month (today's when no month is given) from the
// month file of the current folder, with the colour settings and the holiday choice kept there, as
// a one-page PDF, without any window. A relative FILE is taken from the folder named by
// OKURIMO_CALLER_DIR (the folder the command was typed in, which the launcher hands on), else from
// the current folder. Returns the exit status: 0 written, 1 failed, 2 bad arguments; says why on
// standard error in one line. Called before any application object exists.
int RunPdfCommand(int argc, char** argv);
