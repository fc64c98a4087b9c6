// SPDX-License-Identifier: MIT
#pragma once

class QString;

// Shows a message before any window of the program exists (the launcher's report that the data
// folder could not be made), looking as the program's own message boxes do: no icon, the given
// caption, one "OK". Returns when the box is closed.
void ShowStartupMessage(const QString& text, const QString& caption);
