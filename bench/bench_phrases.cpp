#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/PhraseFile.h"
#include "core/PhraseMerge.h"

namespace {

// A phrase of 48 bytes, the most a slot takes together with its line feed, numbered.
QByteArray Phrase(int number) {
    return ("phrase " + QByteArray::number(number)).leftJustified(48, '.');
}

QByteArray PhraseLines(int lines) {
    QByteArray bytes;
    for (int line = 0; line < lines; ++line) {
        bytes += PhraseLine(Phrase(line));
    }
    return bytes;
}

// One line of the given length, without repeats a slot's length apart.
QByteArray LongLine(int bytes) {
    return PhraseLine(QByteArray("0123456789").repeated(bytes / 10 + 1).left(bytes));
}

// The phrase file in a fresh folder that is the current one while the benchmark runs.
class PhraseFolder {
  public:
    explicit PhraseFolder(const QByteArray& contents) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(m_dir.path());
        QFile file(kPhraseFileName);
        ready = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }
    ~PhraseFolder() { QDir::setCurrent(m_previous); }
    PhraseFolder(const PhraseFolder&) = delete;
    PhraseFolder& operator=(const PhraseFolder&) = delete;

    bool ready = false;

  private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The start-up read: it stops where the 100 slots end, so a longer file costs no more.
void LoadTable(benchmark::State& state, const QByteArray& contents) {
    PhraseFolder folder(contents);
    if (!folder.ready) {
        state.SkipWithError("the phrase file could not be written");
        return;
    }
    for (auto _ : state) {
        ResetPhraseState();
        LoadPhraseTable();
        benchmark::DoNotOptimize(g_phraseTable);
    }
}

void BM_LoadPhraseTable_Full100Lines(benchmark::State& state) {
    LoadTable(state, PhraseLines(kPhraseSlots));
}
BENCHMARK(BM_LoadPhraseTable_Full100Lines);

void BM_LoadPhraseTable_10000Lines(benchmark::State& state) {
    LoadTable(state, PhraseLines(10000));
}
BENCHMARK(BM_LoadPhraseTable_10000Lines);

void BM_LoadPhraseTable_1MBLine(benchmark::State& state) {
    LoadTable(state, LongLine(1 << 20));
}
BENCHMARK(BM_LoadPhraseTable_1MBLine);

// A removal reads the whole file back to keep what the list does not show: the list holds the
// first 100 slots less the first item, and the rest of the file is merged in.
void Merge(benchmark::State& state, const QByteArray& contents) {
    PhraseTable table{};
    {
        PhraseFolder folder(contents);
        LoadPhraseTable();
        table = g_phraseTable;
        ResetPhraseState();
    }
    QByteArrayList items = PhraseListItems(table);
    const QByteArray removed = items.takeFirst();
    items += QByteArray();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MergeAfterRemoval(contents, items, removed, {}));
    }
    state.SetBytesProcessed(state.iterations() * contents.size());
    state.SetComplexityN(contents.size());
}

void BM_MergeAfterRemoval_Lines(benchmark::State& state) {
    Merge(state, PhraseLines(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MergeAfterRemoval_Lines)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN);

void BM_MergeAfterRemoval_OneLongLine(benchmark::State& state) {
    Merge(state, LongLine(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MergeAfterRemoval_OneLongLine)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
