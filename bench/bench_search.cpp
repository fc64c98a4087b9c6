// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/GridCells.h"
#include "core/ScheduleSearch.h"
#include "core/Text.h"

namespace {

// 100 years of month files, every cell holding a text of about 40 bytes; one text in 200
// holds the word searched for.
struct HundredYears {
    HundredYears() {
        const QByteArray filler = mb(u8"会議 資料作成 ﾃｽﾄ 定例 ＡＢＣ");
        const QByteArray wanted = mb(u8"歯医者 15時");
        int n = 0;
        for (int year = 1950; year < 2050; ++year) {
            for (int month = 1; month <= 12; ++month) {
                QByteArray contents;
                for (int cell = 0; cell < kGridCells; ++cell) {
                    contents += (++n % 200 == 0 ? wanted : filler) + "\r\n";
                }
                QFile file(dir.filePath(QStringLiteral("FNo%1%2").arg(year).arg(month)));
                ok = ok && file.open(QIODevice::WriteOnly) && file.write(contents) > 0;
            }
        }
    }
    QTemporaryDir dir;
    bool ok = dir.isValid();
};

void SearchHundredYears(benchmark::State& state) {
    static HundredYears folder;
    if (!folder.ok) {
        state.SkipWithError("the month files could not be written");
        return;
    }
    const QByteArray path = QFile::encodeName(folder.dir.path());
    std::size_t found = 0;
    for (auto _ : state) {
        found = SearchSchedules(path, QStringLiteral(u"歯医者")).matches.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(SearchHundredYears)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
