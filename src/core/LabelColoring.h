// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "core/ColorSettings.h"
#include "core/Today.h"

// The text colour of a label of the month grid. The window asks on every paint of a label, so
// whatever shows the month (the window, a printed page, a holiday mark) colours it by this one
// decision and nothing stores a colour.

enum class LabelKind { DayNumber, SundayHeader, SaturdayHeader, Other };

// cell is the grid cell of a day number (0 … kGridCells − 1) and is not read for other kinds.
// The shown year and month are those the grid was laid out for; today is the date read at
// start-up and todayColor the colour chosen for its number. markHolidays: Japan's holidays are
// marked on the calendar.
struct LabelColoringInput {
    LabelKind kind;
    int cell;
    int shownYear;
    int shownMonth;
    LocalDate today;
    RgbColor todayColor;
    bool markHolidays = false;
};

// text unset: the label's default text colour.
struct LabelColors {
    std::optional<RgbColor> text;
};

// Today's number, while today's month is shown, gets the today colour, even on a weekend or a
// holiday; then, when holidays are marked, a holiday's number is red, a Saturday's too; then the
// Sunday column and header are red, the Saturday column and header blue. Every other label keeps
// its default colour.
LabelColors DecideLabelColors(const LabelColoringInput& input);
