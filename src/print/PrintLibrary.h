// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "core/ColorSettings.h"
#include "core/GridCells.h"
#include "core/Today.h"

class QWidget;

// The program's side of the print library (okurimo_print, which holds Qt Print Support): it is
// opened the first time a month is printed or saved as PDF, never at start-up.

// One month to print: the texts as they are to appear, whether saved or not.
struct PrintedMonth {
    int year = 0;
    int month = 0;
    std::array<QString, kGridCells> texts;
    LocalDate today{};
    RgbColor todayColor{};
    bool markHolidays = false;
    bool showEra = false;
    bool showRokuyo = false;
};

// The month as a one-page PDF file's contents; nullopt with the reason in *error when the
// print library cannot be opened or fails.
std::optional<QByteArray> RenderMonthPdf(const PrintedMonth& month, QString* error);

enum class PrintOutcome { Printed, Cancelled, Failed };

// Shows the print dialog over the parent with the title and prints the month on the printer
// chosen there.
PrintOutcome PrintMonthWithDialog(const PrintedMonth& month, QWidget* parent, const QString& title,
                                  QString* error);
