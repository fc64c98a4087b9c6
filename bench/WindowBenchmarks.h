// SPDX-License-Identifier: MIT
#pragma once

// The main of a window benchmark: starts the application as the program does, with its fonts
// and on the offscreen screen unless another platform is asked for, runs what `registerAll`
// registers and returns the exit code.
int RunWindowBenchmarks(int argc, char** argv, void (*registerAll)());
