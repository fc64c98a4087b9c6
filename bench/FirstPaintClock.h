// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <ctime>

// Prints, once the first paint pass is over, the monotonic clock and the processor time the
// process has used so far, both in nanoseconds:
//   first_paint MONOTONIC_NS CPU_NS
// scripts/bench-startup sets the first against its own clock read just before it started the
// process, so that the start-up is timed to the first paint and the teardown is left out.
inline void PrintFirstPaintClock() {
    timespec now{};
    timespec used{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    const auto ns = [](const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
    std::printf("first_paint %lld %lld\n", ns(now), ns(used));
    std::fflush(stdout);
}
