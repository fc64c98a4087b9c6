// SPDX-License-Identifier: MIT
#pragma once

// A closed window's widgets and a handed-over picture are freed, but the C library keeps freed
// memory for later allocations, and the style keeps the pictures it drew for the closed window's
// controls; handing both back lets a dialog opened once, or a screen copy, cost nothing
// afterwards (the open windows draw their few pictures again at their next paint). The release
// runs once the event being handled is over (several requests in one event release once), when
// what was asked to go is gone.
//
// The libraries a closed feature brought in (print support and the printing system's client,
// the network, image plugins) stay loaded, as Qt never unloads its plugins; their pages go back
// to the system too: every file mapped since the first window's first paint is paged out, and
// read in again only if it runs again.
void ReleaseFreedMemorySoon();

// Notes the files mapped now as those the first window needs, once per process; a later call
// changes nothing. The first window calls it once it has painted.
void NoteFirstWindowMappings();

// Every thread allocates from the one heap the release trims: the C library's heaps of other
// threads keep what is free at their top (after a screen copy, one of them held 1.5 MiB that no
// one used). Called before the application, which starts the first thread.
void UseOneHeapForEveryThread();
