// SPDX-License-Identifier: MIT
#include "WindowBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include "FloorDialog.h"
#include "app/CalendarApp.h"
#include "core/ChangeTracking.h"
#include "platform/Startup.h"
#include "res/CalendarResource.h"

namespace {

// The floor dialog with its 74 grid labels holding text, as the calendar window's paint benchmark
// fills them, shown.
bool ShowFloorWithTexts(QDialog* dialog) {
    PrepareFloorDialog(dialog);
    const FloorWidgets widgets = BuildFloorWidgets(dialog);
    for (std::size_t cell = 0; cell < widgets.scheduleLabels.size(); ++cell) {
        widgets.dayLabels[cell]->setText(QString::number(cell % 31 + 1));
        QString text = QString::number(cell) + QStringLiteral(u" 打ち合わせ　会議室Ａ");
        while (text.size() < 60) {
            text += QStringLiteral(u" 資料");
        }
        widgets.scheduleLabels[cell]->setText(text);
    }
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog)) {
        return false;
    }
    dialog->repaint();
    return true;
}

// One iteration repaints the floor dialog: every figure of a window benchmark is read as a ratio
// to this one, measured in the same process.
void FloorRepaint(benchmark::State& state) {
    QDialog dialog;
    if (!ShowFloorWithTexts(&dialog)) {
        state.SkipWithError("the floor dialog was not shown");
        return;
    }
    for (auto _ : state) {
        dialog.repaint();
    }
}

}  // namespace

int RunWindowBenchmarks(int argc, char** argv, void (*registerAll)()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The program's fonts, so that the labels paint in the faces they have on the desktop.
    PrepareApplication(app);
    // Naming the application object links it in; the window takes its icon and title from it.
    if (AfxGetApp() != &theApp) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("floor/repaint_74_labels", FloorRepaint)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void SaveEveryIteration(benchmark::State& state, ShownCalendar& cal) {
    for (auto _ : state) {
        cal.ui.AnswerNext(IDYES);
        cal.dlg.SendCommand(IDC_SAVE_BUTTON);
        if (cal.ui.Boxes().size() != 2 || cal.dlg.Model().Tracking().monthSaved != kFlagSet) {
            state.SkipWithError("the save did not ask and report as it should");
            break;
        }
        cal.ui.ClearBoxes();
    }
}

FloorAlongside::FloorAlongside() : m_shown(ShowFloorWithTexts(&m_dialog)) {}

FloorAlongside::Clock::duration FloorAlongside::TimedFloorRepaint() {
    const auto start = Clock::now();
    m_dialog.repaint();
    return Clock::now() - start;
}

void FloorAlongside::Report(benchmark::State& state, int perIteration) const {
    if (m_floor.count() > 0) {
        state.counters["floor_ratio"] = Seconds(m_work) / perIteration / Seconds(m_floor);
    }
}
