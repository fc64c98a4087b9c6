#include <benchmark/benchmark.h>

#include "core/JapaneseHolidays.h"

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

}  // namespace

BENCHMARK_MAIN();
