// SPDX-License-Identifier: MIT
// The print library's entry points, looked up by name when the user first prints. Only these
// are visible outside the library.

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "print/MonthPageData.h"
#include "print/page/MonthPagePainter.h"

namespace {

// A wall calendar: A4 across, with a margin that any printer can print into.
QPageLayout DefaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The painter's origin is the top left of the printable part of the page.
bool PaintPage(QPagedPaintDevice& device, int resolution, const MonthPagePainter& month) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRect printable = device.pageLayout().paintRectPixels(resolution);
    month.Paint(painter, QRectF(QPointF(0, 0), QSizeF(printable.size())));
    return painter.end();
}

}  // namespace

extern "C" Q_DECL_EXPORT int okurimo_write_month_pdf(const OkurimoMonthPage* page,
                                                     OkurimoPdfSink sink, void* context) {
    const MonthPagePainter month(*page);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(DefaultPageLayout());
        writer.setTitle(month.Title());
        writer.setCreator(QStringLiteral("Okurimo"));
        if (!PaintPage(writer, writer.resolution(), month)) {
            return kOkurimoPrintFailed;
        }
    }
    sink(context, buffer.data().constData(), buffer.size());
    return kOkurimoPrinted;
}

extern "C" Q_DECL_EXPORT int okurimo_print_month(const OkurimoMonthPage* page, QWidget* parent,
                                                 const char* titleUtf8) {
    const MonthPagePainter month(*page);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(DefaultPageLayout());
    printer.setDocName(month.Title());
    printer.setCreator(QStringLiteral("Okurimo"));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8(titleUtf8));
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted) {
        return kOkurimoPrintCancelled;
    }
    return PaintPage(printer, printer.resolution(), month) ? kOkurimoPrinted : kOkurimoPrintFailed;
}
