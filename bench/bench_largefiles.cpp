// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QFile>
#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/DataFile.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "schedule/ScheduleInputDlg.h"

#include "WindowBenchmarks.h"
#include "support/ShownWindow.h"

// Files no one types but anyone can have (copied, synced, damaged), up to the size limit: a
// month file whose cells are long (bench_phrases has the phrase file of a million lines). Each
// benchmark's argument is the length of a cell; the figures should grow linearly with it.

namespace {

// A cell text of the given length, kanji and ASCII mixed, on one line.
QByteArray LongText(qsizetype bytes, char tag) {
    QByteArray text = tag + mb(u8"予定の長い文 long text ");
    text = text.repeated(bytes / text.size() + 1);
    text.truncate(bytes);
    // Never cut a double-byte character at the end.
    while (!text.isEmpty() && static_cast<unsigned char>(text.back()) >= 0x80) {
        text.chop(1);
    }
    return text;
}

// Every cell of the month holds a text of the given length, as far as the size limit allows;
// the others are short.
QByteArray MonthFile(qsizetype cellBytes, char tag) {
    const qsizetype longCells =
        std::min<qsizetype>(kGridCells, kDataFileSizeLimit / (cellBytes + 2));
    QByteArray bytes;
    for (int cell = 0; cell < kGridCells; ++cell) {
        bytes += (cell < longCells ? LongText(cellBytes, tag) : QByteArray(1, tag)) + "\r\n";
    }
    return bytes;
}

struct LongCalendar : ShownWindow<CCalendarDlg> {
    explicit LongCalendar(qsizetype cellBytes)
        : ShownWindow(
              {{"FNo20065", MonthFile(cellBytes, 'M')}, {"FNo20067", MonthFile(cellBytes, 'J')}}) {}
};

void SetBytes(benchmark::State& state, qsizetype perIteration) {
    state.SetBytesProcessed(state.iterations() * perIteration);
    state.SetComplexityN(state.range(0));
}

// Two confirms an iteration, July then May, each loading its long file and showing it; with a
// repaint after each when asked.
void Confirm(benchmark::State& state, bool repaint) {
    LongCalendar cal(state.range(0));
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (auto _ : state) {
        for (const char* month : {"7", " 5"}) {
            cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, month);
            cal.dlg.SendCommand(IDC_CONFIRM_BUTTON);
            if (repaint) {
                cal.dlg.Window()->repaint();
            }
        }
    }
    SetBytes(state, 2 * MonthFile(state.range(0), 'M').size());
    if (cal.dlg.ShownMonth() != 5 || !cal.ui.Boxes().empty() ||
        cal.dlg.Model().Text(0) != LongText(state.range(0), 'M')) {
        state.SkipWithError("the confirm did not show May with its texts");
    }
}

// Saves the month of long texts over its file, the overwrite answered Yes.
void Save(benchmark::State& state) {
    LongCalendar cal(state.range(0));
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    SaveEveryIteration(state, cal);
    SetBytes(state, MonthFile(state.range(0), 'M').size());
    if (cal.env.ReadFile("FNo20065") != MonthFile(state.range(0), 'M')) {
        state.SkipWithError("the saved file differs from the texts");
    }
}

long StatusKilobytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// How much a save raises the process's peak memory above what it held before, as a multiple
// of the file's size (counter "peak_over_file"): the peak is reset before each save (writing 5
// to /proc/self/clear_refs).
void SavePeakMemory(benchmark::State& state) {
    LongCalendar cal(state.range(0));
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    const double fileKb = static_cast<double>(MonthFile(state.range(0), 'M').size()) / 1024;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        const long before = StatusKilobytes("VmRSS:");
        state.ResumeTiming();
        if (!reset || before < 0) {
            state.SkipWithError("the peak memory cannot be reset");
            return;
        }
        cal.ui.AnswerNext(IDYES);
        cal.dlg.SendCommand(IDC_SAVE_BUTTON);
        state.PauseTiming();
        worst = std::max(worst, static_cast<double>(StatusKilobytes("VmHWM:") - before) / fileKb);
        const bool saved =
            cal.ui.Boxes().size() == 2 && cal.dlg.Model().Tracking().monthSaved == kFlagSet;
        cal.ui.ClearBoxes();
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("the save did not ask and report as it should");
            return;
        }
    }
    state.counters["peak_over_file"] = worst;
    state.counters["file_MiB"] = fileKb / 1024;
}

// Opens the input dialog on a long cell text, shows and paints it once, and closes it.
void OpenInputDialog(benchmark::State& state) {
    LongCalendar cal(1);
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    const QByteArray text = LongText(state.range(0), 'M');
    CScheduleInputDlg in(&cal.dlg);
    in.m_dayText = "5";
    bool whole = true;
    for (auto _ : state) {
        in.m_scheduleText = text;
        in.Create();
        in.Window()->show();
        in.Window()->repaint();
        whole = whole && in.GetDlgItemText(IDC_SCHEDULE_COMBO) == text;
        in.DestroyWindow();
    }
    SetBytes(state, text.size());
    if (!whole) {
        state.SkipWithError("the edit field did not hold the whole text");
    }
}

void RegisterAll() {
    const auto sizes = [](benchmark::internal::Benchmark* b) {
        b->Arg(1 << 10)->Arg(8 << 10)->Arg(100 << 10)->Arg(1 << 20)->Complexity(benchmark::oN);
        b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    sizes(benchmark::RegisterBenchmark("large/confirm", Confirm, false));
    sizes(benchmark::RegisterBenchmark("large/confirm_with_repaint", Confirm, true));
    sizes(benchmark::RegisterBenchmark("large/save", Save));
    sizes(benchmark::RegisterBenchmark("large/input_dialog", OpenInputDialog));
    benchmark::RegisterBenchmark("large/save_peak_memory", SavePeakMemory)
        ->Arg(1 << 20)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, RegisterAll);
}
