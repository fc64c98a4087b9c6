// SPDX-License-Identifier: MIT
#include "support/PrintedPages.h"

#include <QPageSize>

#include "feature/FeatureLibrary.h"

// Gives the print tests a fixed page, a sample month and the matching cell geometry in points, and
// directs the feature loader to the library folder set at build time.
MonthPageLayout LayoutInPoints(const QPageLayout& page) {
    return MonthPageLayout(page.paintRect(QPageLayout::Point));
}

QPageLayout DefaultPdfPage() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

PrintedMonth SampleMonth(int year, int month, const std::vector<std::pair<int, QString>>& texts) {
    PrintedMonth printed;
    printed.year = year;
    printed.month = month;
    for (const auto& [cell, text] : texts) {
        // The cell is a direct index into the texts; if one is given twice, the later text stays.
        printed.texts[static_cast<size_t>(cell)] = text;
    }
    printed.today = LocalDate{2006, 5, 2};
    printed.todayColor = RgbColor{255, 0, 255};
    return printed;
}

void UseBuiltPrintLibrary() {
    SetFeatureLibraryFolder(QByteArrayLiteral(OKURIMO_PRINT_LIBRARY_DIR));
}
