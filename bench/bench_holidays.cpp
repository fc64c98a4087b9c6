// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "core/GridCells.h"
#include "core/JapaneseHolidays.h"
#include "core/LabelColoring.h"

namespace {

// One day's answer, as painting asks for each day-number label. May 2026 holds a substitute
// (the 6th) that looks back over three holidays, the longest walk a day makes.
void DayName(benchmark::State& state) {
    const int day = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(HolidayName(2026, 5, day));
    }
}
BENCHMARK(DayName)->Arg(6)->Arg(12)->ArgName("May 2026, day");

// The table of a shown month, computed once when the month is shown.
void Month(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(HolidaysOfMonth(2026, 5));
    }
}
BENCHMARK(Month);

// All twelve month tables of a year.
void Year(benchmark::State& state) {
    for (auto _ : state) {
        for (int month = 1; month <= 12; ++month) {
            benchmark::DoNotOptimize(HolidaysOfMonth(2026, month));
        }
    }
}
BENCHMARK(Year);

// The colour decision of all 37 day numbers of May 2026, as one paint of the grid asks it,
// with the holidays marked (1) or not (0).
void GridColours(benchmark::State& state) {
    const bool mark = state.range(0) != 0;
    for (auto _ : state) {
        for (int cell = 0; cell < kGridCells; ++cell) {
            benchmark::DoNotOptimize(DecideLabelColors(
                LabelColoringInput{LabelKind::DayNumber, cell, 2026, 5, LocalDate{2026, 5, 12},
                                   RgbColor{255, 0, 255}, mark}));
        }
    }
}
BENCHMARK(GridColours)->Arg(0)->Arg(1)->ArgName("marked");

}  // namespace

BENCHMARK_MAIN();
