// SPDX-License-Identifier: MIT
#include "core/Today.h"

#include <QDate>

namespace {

// While a date is held here, CurrentLocalDate returns it instead of the clock's; setting
// std::nullopt goes back to the clock.
std::optional<LocalDate> g_fixedDate;

}  // namespace

LocalDate CurrentLocalDate() {
    if (g_fixedDate) {
        return *g_fixedDate;
    }
    const QDate today = QDate::currentDate();
    return LocalDate{today.year(), today.month(), today.day()};
}

void SetFixedLocalDate(std::optional<LocalDate> date) {
    g_fixedDate = date;
}
