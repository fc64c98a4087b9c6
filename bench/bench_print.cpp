// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "feature/FeatureLibrary.h"
#include "print/PrintLibrary.h"

namespace {

// A full month: every one of the 37 cells holds a text, a third of them 120 bytes long.
PrintedMonth FullMonth() {
    PrintedMonth month;
    month.year = 2006;
    month.month = 5;
    const QString shortText = QStringLiteral(u"会議 10時 第二会議室");
    const QString longText =
        QStringLiteral(
            u"町内会の清掃活動と回覧板の受け渡し、午後は病院で定期検診を受けてから"
            u"図書館へ本を返しに行き夕方には買い物")
            .left(60);
    for (int cell = 0; cell < kGridCells; ++cell) {
        month.texts[static_cast<size_t>(cell)] = cell % 3 == 0 ? longText : shortText;
    }
    month.today = LocalDate{2006, 5, 2};
    month.todayColor = RgbColor{255, 0, 255};
    return month;
}

// The whole path of 「PDF に保存」 but the file: the plain description, the print library's
// page and the PDF in memory.
void MonthToPdf(benchmark::State& state) {
    const PrintedMonth month = FullMonth();
    QString error;
    if (!RenderMonthPdf(month, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = RenderMonthPdf(month, &error)->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The floor: a plain QPdfWriter page with the same texts in the same fonts in a grid of the
// same cells, each drawn once with Qt's own wrapping, without fitting, colours or day numbers.
void PlainPdfWriterPage(benchmark::State& state) {
    const PrintedMonth month = FullMonth();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            QPainter painter(&writer);
            const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
            const qreal width = area.width() / 7.0;
            const qreal height = area.height() * 0.84 / 6;
            painter.setFont(QFont(QStringLiteral("IPAMincho"), 24));
            painter.drawText(QRectF(0, 0, area.width(), area.height() * 0.1), Qt::AlignCenter,
                             QStringLiteral(u"2006年 5月"));
            QFont gothic(QStringLiteral("IPAGothic"), 9);
            painter.setFont(gothic);
            for (int cell = 0; cell < kGridCells; ++cell) {
                const QRectF box((cell % 7) * width, area.height() * 0.16 + (cell / 7) * height,
                                 width, height);
                painter.drawRect(box);
                painter.drawText(box, Qt::TextWordWrap, month.texts[static_cast<size_t>(cell)]);
            }
        }
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(MonthToPdf)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(PlainPdfWriterPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    SetFeatureLibraryFolder(QByteArrayLiteral(OKURIMO_PRINT_LIBRARY_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
