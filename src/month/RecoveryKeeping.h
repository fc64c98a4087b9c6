// SPDX-License-Identifier: MIT
#pragma once

// The recovery file of the shown month's unsaved texts goes once they are saved whole or the
// user has chosen to end without saving them.
void RemoveRecoveryFile();
