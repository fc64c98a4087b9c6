// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/ScheduleSearch.h"
#include "core/Text.h"

#include "HundredYearsOfMonths.h"

namespace {

// 100 years of month files, every cell holding a text of about 40 bytes; one text in 200
// holds the word searched for.
struct HundredYears {
    HundredYears() {
        const QByteArray filler = mb(u8"会議 資料作成 ﾃｽﾄ 定例 ＡＢＣ");
        const QByteArray wanted = mb(u8"歯医者 15時");
        ok = ok && WriteHundredYearsOfMonths(
                       dir, [&](int n) { return (n + 1) % 200 == 0 ? wanted : filler; });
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
