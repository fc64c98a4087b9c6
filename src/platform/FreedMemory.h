// SPDX-License-Identifier: MIT
#pragma once

// A closed window's widgets and a handed-over picture are freed, but the C library keeps freed
// memory for later allocations, and the style keeps the pictures it drew for the closed window's
// controls; handing both back lets a dialog opened once, or a screen copy, cost nothing
// afterwards (the open windows draw their few pictures again at their next paint). The release
// runs once the event being handled is over (several requests in one event release once), when
// what was asked to go is gone.
void ReleaseFreedMemorySoon();
