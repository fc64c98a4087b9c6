// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "core/CalendarExport.h"
#include "core/CalendarId.h"
#include "core/Text.h"
#include "ical/IcsExport.h"

#include "HundredYearsOfMonths.h"

namespace {

// 1,200 month files (100 years), every cell holding a text of about 40 bytes, the cells of the
// month's days becoming about 36,500 events.
struct HundredYears {
    HundredYears() {
        const QByteArray text = mb(u8"会議 資料作成 ﾃｽﾄ 定例 ＡＢＣ, 10:00");
        ok = ok && WriteHundredYearsOfMonths(dir, [&](int) { return text; });
        folder = QFile::encodeName(dir.path());
        ok = ok && LoadOrCreateCalendarId(folder).has_value();
    }
    QTemporaryDir dir;
    QByteArray folder;
    bool ok = dir.isValid();
};

HundredYears& Folder() {
    static HundredYears folder;
    return folder;
}

// Reading every month file and writing the calendar in memory.
void ExportInMemory(benchmark::State& state) {
    HundredYears& folder = Folder();
    if (!folder.ok) {
        state.SkipWithError("the month files could not be written");
        return;
    }
    const QByteArray id = *LoadOrCreateCalendarId(folder.folder);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const FolderEvents events = CollectFolderEvents(folder.folder);
        bytes = FormatFolderCalendar(events, id, QDateTime::currentDateTimeUtc()).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1024 * 1024);
}

// The whole export as the menu and the command line run it, the file saved and synced.
void ExportToFile(benchmark::State& state) {
    HundredYears& folder = Folder();
    if (!folder.ok) {
        state.SkipWithError("the month files could not be written");
        return;
    }
    const QByteArray target = QFile::encodeName(folder.dir.filePath(QStringLiteral("out.ics")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportFolderCalendar(folder.folder, target).written);
    }
}

}  // namespace

BENCHMARK(ExportInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportToFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
