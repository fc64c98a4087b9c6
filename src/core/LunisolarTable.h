// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// The months of the Japanese lunisolar calendar from the one holding 1900-01-01 to the one
// holding 2100-12-31, and the start of the month after, made by tools/GenerateLunisolarTable
// and kept as source (LunisolarTable.cpp), so that nothing is computed when the program runs.
// Each entry is (Julian day number of the month's first day << 5) | (leap << 4) | number.
extern const std::uint32_t kLunarMonths[];
extern const std::size_t kLunarMonthEntries;
