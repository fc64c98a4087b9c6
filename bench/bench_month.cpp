// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"

#include "WindowBenchmarks.h"
#include "res/CalendarGridIds.h"
#include "support/ShownWindow.h"

namespace {

// 37 lines of 120-byte texts, each line its own.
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

// The calendar window of May 2006 shown in a fresh folder in which May and July have full files.
struct CalendarWithMonths : ShownCalendar {
    CalendarWithMonths()
        : ShownCalendar({{"FNo20065", FullMonthFile("May")}, {"FNo20067", FullMonthFile("Jul")}}) {}
};

// One iteration confirms July and then May again, two confirms, each loading a full file.
void Confirm(benchmark::State& state, bool repaint) {
    CalendarWithMonths cal;
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (auto _ : state) {
        cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, "7");
        cal.dlg.SendCommand(IDC_CONFIRM_BUTTON);
        if (repaint) {
            cal.dlg.Window()->repaint();
        }
        cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, " 5");
        cal.dlg.SendCommand(IDC_CONFIRM_BUTTON);
        if (repaint) {
            cal.dlg.Window()->repaint();
        }
    }
    state.SetItemsProcessed(2 * state.iterations());
    if (cal.dlg.ShownMonth() != 5 || !cal.ui.Boxes().empty() ||
        cal.dlg.GetDlgItemText(ScheduleLabelId(36)) !=
            FullMonthFile("May").split('\n')[36].chopped(1)) {
        state.SkipWithError("the confirm did not show May with its texts");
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
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("confirm/with_repaint", Confirm, true)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("save", Save)->Repetitions(10)->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, RegisterAll);
}
