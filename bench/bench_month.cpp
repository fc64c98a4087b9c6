// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"

#include "WindowBenchmarks.h"
#include "support/ShownWindow.h"

namespace {

// 37 lines of 120-byte texts, each line its own and led by the month's name.
QByteArray FullMonthFile(const QByteArray& month) {
    QByteArray bytes;
    for (int cell = 0; cell < kGridCells; ++cell) {
        QByteArray text = month + QByteArray::number(cell).rightJustified(2, '0') + ' ';
        text += mb(u8"予定").repeated((120 - text.size()) / 4);
        text += QByteArray(120 - text.size(), '.');
        bytes += text + "\r\n";
    }
    return bytes;
}

// The months the unseen-months confirm walks through, each with a full file of texts of its own:
// more than the window keeps laid out, so that every month's texts are laid out afresh.
constexpr int kFirstYear = 2006;
constexpr int kWalkedMonths = 48;

QByteArray MonthName(int index) {
    return QByteArray::number(kFirstYear + index / 12) + '-' + QByteArray::number(index % 12 + 1);
}

ShownCalendar::Files WalkedMonthFiles() {
    ShownCalendar::Files files;
    for (int index = 0; index < kWalkedMonths; ++index) {
        files.emplace_back(
            QString::fromLatin1(MonthFileName(kFirstYear + index / 12, index % 12 + 1)),
            FullMonthFile(MonthName(index)));
    }
    return files;
}

void ConfirmMonth(ShownCalendar& cal, int year, int month, bool repaint) {
    cal.dlg.SetDlgItemText(IDC_YEAR_EDIT, QByteArray::number(year));
    cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, QByteArray::number(month));
    cal.dlg.SendCommand(IDC_CONFIRM_BUTTON);
    if (repaint) {
        cal.dlg.Window()->repaint();
    }
}

// The calendar window of May 2006 shown in a fresh folder in which May and July have full files.
struct CalendarWithMonths : ShownCalendar {
    CalendarWithMonths()
        : ShownCalendar({{"FNo20065", FullMonthFile("May")}, {"FNo20067", FullMonthFile("Jul")}}) {}
};

// One iteration confirms July and then May again, two confirms, each loading a full file: months
// the window has shown just before.
void Confirm(benchmark::State& state, bool repaint) {
    FloorAlongside floor;
    CalendarWithMonths cal;
    if (!floor.Shown() || !cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (auto _ : state) {
        floor.Iterate(state, [&] {
            ConfirmMonth(cal, 2006, 7, repaint);
            ConfirmMonth(cal, 2006, 5, repaint);
        });
    }
    state.SetItemsProcessed(2 * state.iterations());
    floor.Report(state, 2);
    if (cal.dlg.ShownMonth() != 5 || !cal.ui.Boxes().empty() ||
        cal.dlg.Model().Text(36) != FullMonthFile("May").split('\n')[36].chopped(1)) {
        state.SkipWithError("the confirm did not show May with its texts");
    }
}

// One iteration confirms the next two of 48 months in turn, each loading a full file of texts of
// its own and repainting: months not shown for long, whose texts are laid out afresh.
void ConfirmUnseen(benchmark::State& state) {
    FloorAlongside floor;
    ShownCalendar cal(WalkedMonthFiles());
    if (!floor.Shown() || !cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    int index = 0;
    for (auto _ : state) {
        floor.Iterate(state, [&] {
            for (int confirm = 0; confirm < 2; ++confirm) {
                index = (index + 1) % kWalkedMonths;
                ConfirmMonth(cal, kFirstYear + index / 12, index % 12 + 1, true);
            }
        });
    }
    state.SetItemsProcessed(2 * state.iterations());
    floor.Report(state, 2);
    if (cal.dlg.ShownMonth() != index % 12 + 1 || !cal.ui.Boxes().empty() ||
        cal.dlg.Model().Text(36) != FullMonthFile(MonthName(index)).split('\n')[36].chopped(1)) {
        state.SkipWithError("the confirm did not show the month with its texts");
    }
}

// One iteration saves the 37 texts over the month's file, the overwrite answered Yes.
void Save(benchmark::State& state) {
    CalendarWithMonths cal;
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    SaveEveryIteration(state, cal);
    if (cal.env.ReadFile("FNo20065") != FullMonthFile("May")) {
        state.SkipWithError("the saved file differs from the texts");
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("confirm/handler", Confirm, false)
        ->Repetitions(10)
        ->UseManualTime()
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("confirm/with_repaint", ConfirmUnseen)
        ->Repetitions(10)
        ->UseManualTime()
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("confirm/with_repaint_seen", Confirm, true)
        ->Repetitions(10)
        ->UseManualTime()
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("save", Save)->Repetitions(10)->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, RegisterAll);
}
