// SPDX-License-Identifier: MIT
#pragma once

// The month grid: 37 cells in seven columns, Sunday first; cell c lies in row c / 7 and column
// c % 7, and a column is a weekday (0 = Sunday … 6 = Saturday).
inline constexpr int kGridCells = 37;
inline constexpr int kGridColumns = 7;
inline constexpr int kSundayColumn = 0;
inline constexpr int kSaturdayColumn = 6;
