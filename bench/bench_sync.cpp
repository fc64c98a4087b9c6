// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/CalendarExport.h"
#include "core/CalendarId.h"
#include "core/CollectionUrl.h"
#include "core/FileSaver.h"
#include "core/FolderPublish.h"
#include "core/FolderSync.h"
#include "core/MonthFolder.h"
#include "core/PublishPlan.h"
#include "core/SyncStateFile.h"
#include "core/Text.h"
#include "feature/FeatureLibrary.h"
#include "ical/CalDavLibrary.h"
#include "support/FileContents.h"
#include "support/Radicale.h"

#include "HundredYearsOfMonths.h"

namespace {

const QDateTime kStamp(QDate(2006, 5, 2), QTime(9, 0), Qt::UTC);

// Adds up the time spent waiting for the server's answers, so that what is left of a run's wall
// time is the client's own.
class WaitTimingTransport : public CalDavTransport {
  public:
    explicit WaitTimingTransport(CalDavTransport& inner) : m_inner(inner) {}

    CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                        const CalDavHeaders& headers, const QByteArray& body) override {
        QElapsedTimer timer;
        timer.start();
        CalDavResponse response = m_inner.Send(method, resource, headers, body);
        waitedNs += timer.nsecsElapsed();
        return response;
    }

    qint64 waitedNs = 0;

  private:
    CalDavTransport& m_inner;
};

// 1,200 month files (1950 to 2049) whose about 36,500 days each hold a text, a real Radicale on
// a free loopback port whose collection already holds every day (written into its storage, as
// a publish would have left it), and one first sync that brought both to agreement.
struct SyncedCentury {
    SyncedCentury() {
        const QByteArray text = mb(u8"会議 資料作成 定例, 10:00");
        ok = ok && WriteHundredYearsOfMonths(dir, [&](int) { return text; });
        folder = QFile::encodeName(dir.path());
        const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
        ok = ok && id.has_value() && serverFolder.isValid();
        if (!ok) {
            return;
        }
        const QString collection =
            serverFolder.path() + QStringLiteral("/collections/collection-root/alice/okurimo/");
        for (const DayResource& day : DayResources(CollectFolderEvents(folder), *id, kStamp)) {
            WriteFile(collection + QString::fromLatin1(day.name), day.body);
            ++days;
        }
        const QString started = server.Start();
        ok = started.isEmpty();
        url = CheckCollectionUrl(server.CollectionUrl()).url;
        SetFeatureLibraryFolder(OKURIMO_CALDAV_LIBRARY_DIR);
        CalDavOptions options;
        options.collection = url;
        options.passwords = CalDavPasswordSource::StandardInput;
        options.givenPassword = QStringLiteral("secret");
        QString error;
        transport = OpenCalDavTransport(options, &error);
        ok = ok && transport != nullptr;
        if (!ok) {
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const FolderSyncReport first = SyncFolder(folder, url, *transport, kStamp);
        firstSeconds = static_cast<double>(timer.elapsed()) / 1000;
        firstRequests = first.requests;
        ok = first.failure == FolderSyncFailure::None && first.conflicts.empty();
        if (!ok) {
            why = QStringLiteral("the first sync: %1 %2, %3 conflicts")
                      .arg(first.status)
                      .arg(first.error)
                      .arg(first.conflicts.size())
                      .toStdString();
        }
        KeepPublishedList(*id);
    }

    // The publish list the same days would have left, tagged as the server tags them.
    void KeepPublishedList(const QByteArray& id) {
        SyncStateFile state(folder, CollectionKey(url));
        PublishedList list{CollectionKey(url), {}};
        for (const DayResource& day : DayResources(CollectFolderEvents(folder), id, kStamp)) {
            const auto known = state.State().resources.find(day.name);
            list.resources.push_back(
                {day.name, day.hash,
                 known != state.State().resources.end() ? known->second.etag : QByteArray()});
        }
        ok = ok && SaveFileWhole(PathInFolder(folder, CollectionFileName(kPublishedListFileName,
                                                                         CollectionKey(url))),
                                 FormatPublishedList(list));
    }

    QTemporaryDir dir;
    QTemporaryDir serverFolder;
    Radicale server{serverFolder.path()};
    QByteArray folder;
    QUrl url;
    std::unique_ptr<CalDavTransport> transport;
    int days = 0;
    double firstSeconds = 0;
    int firstRequests = 0;
    bool ok = dir.isValid();
    std::string why = "the folder or the server could not be set up";
};

SyncedCentury& Century() {
    static SyncedCentury century;
    return century;
}

// The two-way sync when neither side changed: the server's changes since the last token, and
// every month file read to compare.
void UnchangedSync(benchmark::State& state) {
    SyncedCentury& century = Century();
    if (!century.ok) {
        state.SkipWithError(century.why.c_str());
        return;
    }
    int requests = 0;
    int served = 0;
    WaitTimingTransport transport(*century.transport);
    qint64 wallNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = century.server.Requests();
        state.ResumeTiming();
        QElapsedTimer wall;
        wall.start();
        const FolderSyncReport report =
            SyncFolder(century.folder, century.url, transport, QDateTime::currentDateTimeUtc());
        wallNs += wall.nsecsElapsed();
        requests = report.requests;
        state.PauseTiming();
        served = century.server.Requests() - before;
        state.ResumeTiming();
        if (report.failure != FolderSyncFailure::None || report.sent + report.received > 0) {
            state.SkipWithError("the unchanged sync changed something");
            return;
        }
    }
    // The CPU column is the client's processor time; the wall time splits into the wait for
    // the server's answers and the rest, the client's own.
    constexpr double kNsPerMs = 1e6;
    state.counters["wait_ms"] = benchmark::Counter(
        static_cast<double>(transport.waitedNs) / kNsPerMs, benchmark::Counter::kAvgIterations);
    state.counters["client_wall_ms"] =
        benchmark::Counter(static_cast<double>(wallNs - transport.waitedNs) / kNsPerMs,
                           benchmark::Counter::kAvgIterations);
    state.counters["requests"] = requests;
    // As the server's log counts them, a login challenge included.
    state.counters["served"] = served;
    state.counters["days"] = century.days;
    state.counters["first_sync_s"] = century.firstSeconds;
    state.counters["first_sync_requests"] = century.firstRequests;
}

// The one-way publish when nothing changed: every month file read and hashed, no request.
void UnchangedPublish(benchmark::State& state) {
    SyncedCentury& century = Century();
    if (!century.ok) {
        state.SkipWithError(century.why.c_str());
        return;
    }
    int requests = 0;
    int served = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = century.server.Requests();
        state.ResumeTiming();
        const FolderPublishReport report = PublishFolder(
            century.folder, century.url, *century.transport, QDateTime::currentDateTimeUtc());
        requests = report.outcome.puts + report.outcome.deletes;
        state.PauseTiming();
        served = century.server.Requests() - before;
        state.ResumeTiming();
        if (report.failure != FolderPublishFailure::None || requests > 0) {
            state.SkipWithError("the unchanged publish sent something");
            return;
        }
    }
    state.counters["requests"] = requests;
    state.counters["served"] = served;
}

}  // namespace

BENCHMARK(UnchangedSync)->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedPublish)->Unit(benchmark::kMillisecond);

// The CalDAV library waits for its answers in an event loop, which needs the application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
