// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// Today's local date. The program reads it once at start-up; tests fix it.
struct LocalDate {
    int year;
    int month;
    int day;
};

LocalDate CurrentLocalDate();
void SetFixedLocalDate(std::optional<LocalDate> date);
