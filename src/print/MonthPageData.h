// SPDX-License-Identifier: MIT
#pragma once

// What the window and the command line hand to the print library: one month as it is to be
// printed, in plain C types, so that the library's entry points can be looked up by name and
// called without sharing any class with the program.

class QWidget;

extern "C" {

// One cell's schedule text as UTF-8; it need not end with a NUL and may hold one.
struct OkurimoText {
    const char* utf8;
    long long size;
};

inline constexpr int kOkurimoPageCells = 37;

struct OkurimoMonthPage {
    // The month as the window shows it: a month outside 1 … 12 has no day numbers, as on screen.
    int year;
    int month;
    OkurimoText texts[kOkurimoPageCells];
    // The day the window takes for today, and the colour of its number.
    int todayYear;
    int todayMonth;
    int todayDay;
    unsigned char todayRed;
    unsigned char todayGreen;
    unsigned char todayBlue;
    // Non-zero when national holidays are marked as on screen.
    int markHolidays;
    // Non-zero when the era year (和暦) and each day's 六曜 are shown as on screen.
    int showEra;
    int showRokuyo;
};

// Receives the PDF file's bytes, possibly in several pieces, in order.
typedef void (*OkurimoPdfSink)(void* context, const char* bytes, long long size);

// Writes the month as a one-page PDF (A4 landscape) to the sink; 0 when done.
typedef int (*OkurimoWriteMonthPdf)(const OkurimoMonthPage* page, OkurimoPdfSink sink,
                                    void* context);

enum OkurimoPrintResult {
    kOkurimoPrinted = 0,
    kOkurimoPrintCancelled = 1,
    kOkurimoPrintFailed = 2
};

// Shows the print dialog over the parent window with the given title (UTF-8) and prints the
// month on the printer chosen there.
typedef int (*OkurimoPrintMonth)(const OkurimoMonthPage* page, QWidget* parent,
                                 const char* titleUtf8);
}

inline constexpr char kPrintLibrary[] = "okurimo_print";
inline constexpr char kWriteMonthPdfSymbol[] = "okurimo_write_month_pdf";
inline constexpr char kPrintMonthSymbol[] = "okurimo_print_month";
