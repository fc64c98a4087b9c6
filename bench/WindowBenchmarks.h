// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include "support/ShownWindow.h"

// The main of a window benchmark: starts the application as the program does, with its fonts
// and on the offscreen screen unless another platform is asked for, runs what `registerAll`
// registers and returns the exit code.
int RunWindowBenchmarks(int argc, char** argv, void (*registerAll)());

// Saves the shown month over its file once per iteration, the overwrite answered Yes; stops
// with an error when a save does not ask and report as it should.
void SaveEveryIteration(benchmark::State& state, ShownCalendar& cal);
