// SPDX-License-Identifier: MIT
#pragma once

// okurimo --export-ics FILE: the data folder's schedules as an iCalendar file ("-": standard
// output). Exit status 0 written, 1 failed, 2 bad arguments; one line on standard error says
// what was written and what was left out. Needs no display.
int RunExportIcsCommand(int argc, char** argv);

// okurimo --publish URL: publishes the data folder to the calendar collection at URL. When the
// server asks for a login, the user name is the URL's (https://user@host/...) and the password
// is the first line of standard input when that is no terminal (for scripts: nothing is
// stored), else taken from the secret store or asked on the terminal without echo. Exit status
// 0 published (or nothing to send), 1 failed, 2 bad arguments.
int RunPublishCommand(int argc, char** argv);

// okurimo --sync URL: brings the data folder and the calendar collection at URL to the same
// texts, both ways; the login as for --publish. Days changed on both sides are left as they
// are and printed on standard output, one "YYYY-MM-DD<TAB>here<TAB>there" line each. Exit
// status 0 in agreement, 1 failed or conflicts left, 2 bad arguments.
int RunSyncCommand(int argc, char** argv);
