#pragma once

inline constexpr int kGridCells = 37;
