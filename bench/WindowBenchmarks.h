// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <QDialog>
#include <chrono>
#include <utility>

#include "support/ShownWindow.h"

// The main of a window benchmark: starts the application as the program does, with its fonts
// and on the offscreen screen unless another platform is asked for, runs what `registerAll`
// registers and returns the exit code.
int RunWindowBenchmarks(int argc, char** argv, void (*registerAll)());

// Saves the shown month over its file once per iteration, the overwrite answered Yes; stops
// with an error when a save does not ask and report as it should.
void SaveEveryIteration(benchmark::State& state, ShownCalendar& cal);

// The floor's repaint of 74 labels, timed right after each iteration of a window benchmark: the
// "floor_ratio" counter sets the iterations' time against the floor's, measured in turn with
// them, so that a busy machine moves both alike. Register the benchmark with UseManualTime().
class FloorAlongside {
  public:
    FloorAlongside();
    bool Shown() const { return m_shown; }

    // Times `work` as the iteration's time, then one floor repaint beside it.
    template <typename Work>
    void Iterate(benchmark::State& state, Work&& work) {
        const auto start = Clock::now();
        std::forward<Work>(work)();
        const auto worked = Clock::now();
        state.SetIterationTime(Seconds(worked - start));
        m_work += worked - start;
        m_floor += TimedFloorRepaint();
    }

    // Reports the time of one of the `perIteration` items an iteration does, as a ratio to one
    // floor repaint.
    void Report(benchmark::State& state, int perIteration) const;

  private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    Clock::duration TimedFloorRepaint();

    QDialog m_dialog;
    bool m_shown = false;
    Clock::duration m_work{};
    Clock::duration m_floor{};
};
