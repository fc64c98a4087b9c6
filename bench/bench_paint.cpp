// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/GridCells.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "res/ScheduleInputResource.h"
#include "schedule/ScheduleInputDlg.h"
#include "support/TestEnvironment.h"
#include "support/TypedItem.h"

#include "WindowBenchmarks.h"
#include "res/CalendarResource.h"
#include "support/ShownWindow.h"

namespace {

// The calendar window that also counts the colour requests its paints make.
class CountingCalendarDlg : public CCalendarDlg {
  public:
    int colorRequests = 0;

  protected:
    bool OnMessage(Message& message) override {
        if (message.kind == Msg::CtlColor) {
            ++colorRequests;
        }
        return CCalendarDlg::OnMessage(message);
    }
};

// A schedule text long enough to wrap over the three lines a label shows.
QByteArray ScheduleText(int cell) {
    QByteArray text = QByteArray::number(cell) + ' ' + mb(u8"打ち合わせ　会議室Ａ");
    while (text.size() < 100) {
        text += ' ' + mb(u8"資料");
    }
    return text;
}

// The calendar window of May 2006, shown, in a fresh folder.
using CountingCalendar = ShownWindow<CountingCalendarDlg>;

// One iteration repaints the whole window with all 37 cells holding text: the background and
// every label ask the colour handler, and the grid asks the window for each cell's colours.
void Paint(benchmark::State& state) {
    FloorAlongside floor;
    CountingCalendar cal;
    if (!floor.Shown() || !cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (int cell = 0; cell < kGridCells; ++cell) {
        cal.dlg.Model().SetText(cell, ScheduleText(cell));
    }
    cal.dlg.Window()->repaint();
    cal.dlg.colorRequests = 0;
    for (auto _ : state) {
        floor.Iterate(state, [&] { cal.dlg.Window()->repaint(); });
    }
    floor.Report(state, 1);
    const int perPaint = cal.dlg.colorRequests / static_cast<int>(state.iterations());
    state.counters["color_requests"] = perPaint;
    if (perPaint < kGridColumns) {
        state.SkipWithError("the repaint did not ask for the labels' colours");
    }
}

// 100 phrases of 20 to 48 bytes, one a line, as the start-up read finds them.
void WritePhraseFile(const TestEnvironment& env) {
    QByteArray bytes;
    for (int line = 0; line < kPhraseSlots; ++line) {
        QByteArray phrase = QByteArray::number(line) + ' ' + mb(u8"定例会議");
        phrase += QByteArray(20 + line % 29 - phrase.size(), 'x');
        bytes += PhraseLine(phrase);
    }
    env.WriteFile(QString::fromLatin1(kPhraseFileName), bytes);
}

// One iteration opens the input dialog over the calendar window, its list filled from the 100
// phrases and the cell's text in the edit field, and closes it. With show, the dialog is also
// shown and painted once.
void OpenInputDialog(benchmark::State& state, bool show) {
    CountingCalendar cal;
    if (!cal.Start()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    WritePhraseFile(cal.env);
    LoadPhraseTable();
    const QByteArray text = ScheduleText(5);
    CScheduleInputDlg in(&cal.dlg);
    in.m_dayText = "5";
    bool filled = true;
    for (auto _ : state) {
        in.m_scheduleText = text;
        in.Create();
        if (show) {
            in.Window()->show();
            in.Window()->repaint();
        }
        filled =
            filled && TypedItem<CComboBox>(in, IDC_SCHEDULE_COMBO)->GetCount() == kPhraseSlots + 1;
        in.DestroyWindow();
    }
    if (!filled) {
        state.SkipWithError("the list did not hold the 100 phrases and the blank item");
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("paint", Paint)
        ->Repetitions(10)
        ->UseManualTime()
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("load_phrases/dialog_create", OpenInputDialog, false)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("load_phrases/dialog_shown", OpenInputDialog, true)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, RegisterAll);
}
