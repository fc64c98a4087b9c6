// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <unistd.h>

#include "core/PhraseFile.h"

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

// The start-up read of the contents and the source of the list's first item, as a removal
// finds them.
struct FirstItem {
    PhraseFileRun run;
    PhraseSource source;
};

FirstItem ReadFirstItem(const QByteArray& contents) {
    QByteArray bytes = contents;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    PhraseTable table{};
    const PhraseStartUp read = ReadPhraseTable(file, table);
    return {PhraseFileRun(read.lines), PhraseListSources(table, read.sources).front()};
}

// A removal takes one line out of the bytes and keeps the rest as they are: the first line of
// the file, the case that moves the most bytes.
void RemoveFirstLine(benchmark::State& state, const QByteArray& contents) {
    const FirstItem first = ReadFirstItem(contents);
    for (auto _ : state) {
        benchmark::DoNotOptimize(first.run.ContentsAfterRemoval(contents, first.source));
    }
    state.SetBytesProcessed(state.iterations() * contents.size());
    state.SetComplexityN(contents.size());
}

void BM_ContentsAfterRemoval_Lines(benchmark::State& state) {
    RemoveFirstLine(state, PhraseLines(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ContentsAfterRemoval_Lines)
    ->RangeMultiplier(10)
    ->Range(100, 1000000)
    ->Complexity(benchmark::oN);

// A phrase just before one line as long as the rest of the file, which the removal passes over.
void BM_ContentsAfterRemoval_BeforeALongLine(benchmark::State& state) {
    RemoveFirstLine(state, PhraseLine("first") + LongLine(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ContentsAfterRemoval_BeforeALongLine)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Complexity(benchmark::oN);

// The whole removal on a 1 M-line file as the button does it: read the file, take the line out,
// replace the file and sync it. The file is put back, synced and read at start-up outside the
// timing.
void BM_RemovePhrase_MillionLines(benchmark::State& state) {
    // Short phrases, so that a million lines stay below the data file size limit.
    QByteArray contents;
    for (int line = 0; line < 1000000; ++line) {
        contents += PhraseLine("phrase " + QByteArray::number(line));
    }
    PhraseFolder folder(contents);
    if (!folder.ready) {
        state.SkipWithError("the phrase file could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(kPhraseFileName);
        // Synced too, so that its writing-back is not left to run during the removal's own sync.
        const bool restored = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                              file.write(contents) == contents.size() && file.flush() &&
                              ::fsync(file.handle()) == 0;
        file.close();
        ResetPhraseState();
        LoadPhraseTable();
        const std::vector<PhraseSource> sources = PhraseListSources(g_phraseTable, g_phraseSources);
        state.ResumeTiming();
        if (!restored || sources.empty() || !RemovePhrase(sources.front())) {
            state.SkipWithError("the removal failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * contents.size());
}
BENCHMARK(BM_RemovePhrase_MillionLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
