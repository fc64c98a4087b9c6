// SPDX-License-Identifier: MIT
#pragma once

// How the program meets the signals that would otherwise end it in the middle of its work.

// A write past the file size limit (ulimit -f) then fails with EFBIG, which the checked writes
// report, instead of ending the program by SIGXFSZ with the texts unsaved.
void IgnoreFileSizeSignal();

// SIGTERM, SIGHUP and SIGINT end the program as they would by default, but only between two
// events: a save or the recovery file's rewrite in progress completes first, so the recovery
// file of the unsaved texts is left whole. Needs the application object.
void EndOnTerminationSignals();
