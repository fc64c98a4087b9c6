// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/CollectionUrl.h"
#include "core/FolderSync.h"
#include "core/IcsReader.h"
#include "core/MonthFileFormat.h"
#include "core/Text.h"
#include "feature/FeatureLibrary.h"
#include "ical/CalDavLibrary.h"
#include "support/FileContents.h"
#include "support/Radicale.h"

namespace {

struct Run {
    int status = -1;
    QString output;
    QString errors;
};

// Starts okurimo --sync URL in the folder, in Tokyo's time, with the password on standard input.
void StartSync(QProcess& program, const QString& folder, const QString& url) {
    program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("OKURIMO_PROGRAM"), {QStringLiteral("--sync"), url});
    program.write("secret\n");
    program.closeWriteChannel();
}

// okurimo --sync URL run to its end.
Run Sync(const QString& folder, const QString& url) {
    QProcess program;
    StartSync(program, folder, url);
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// May 2006 starts on a Monday: day d is in cell d.
QByteArray May2006(const QList<QPair<int, QByteArray>>& days) {
    std::array<QByteArray, kGridCells> texts;
    for (const auto& [day, text] : days) {
        texts[static_cast<size_t>(day)] = text;
    }
    return FormatMonthFile(texts);
}

// A text as the month file keeps it: look-alikes in their CP932 forms (〜 as 0x8160).
QByteArray Stored(const QString& text) {
    return ToCp932(ToStorable(text).text);
}

// The phone: a second client's hand-made requests (curl).
bool Phone(const Radicale& server, const QString& method, const QString& name,
           const QByteArray& body = {}) {
    QProcess curl;
    QStringList arguments{QStringLiteral("-s"), QStringLiteral("-f"),
                          QStringLiteral("-u"), QStringLiteral("alice:secret"),
                          QStringLiteral("-X"), method};
    if (!body.isEmpty()) {
        arguments << QStringLiteral("-H") << QStringLiteral("Content-Type: text/calendar")
                  << QStringLiteral("--data-binary") << QStringLiteral("@-");
    }
    arguments
        << QStringLiteral("http://127.0.0.1:%1/alice/okurimo/%2").arg(server.Port()).arg(name);
    curl.start(QStringLiteral("curl"), arguments);
    curl.write(body);
    curl.closeWriteChannel();
    return curl.waitForFinished(30000) && curl.exitStatus() == QProcess::NormalExit &&
           curl.exitCode() == 0;
}

QByteArray PhoneEvent(const QByteArray& uid, const QByteArray& start, const QByteArray& end,
                      const QString& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20060501T000000Z\r\nDTSTART" + start + "\r\nDTEND" + end +
           "\r\nSUMMARY:" + summary.toUtf8() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

QString OurResource(const Radicale& server, const char* date) {
    for (const QString& name : server.Resources()) {
        if (name.startsWith(QLatin1String("okurimo-")) &&
            name.endsWith(QLatin1String(date) + QStringLiteral(".ics"))) {
            return name;
        }
    }
    return {};
}

// Far more requests than the sync of a few days takes: a kill loop that gets there never ends.
constexpr int kMostRequestsOfASync = 40;

// Lets a number of requests through, then answers none: a sync killed at that request.
class CuttingTransport : public CalDavTransport {
  public:
    CuttingTransport(CalDavTransport& inner, int requests, bool lastReaches)
        : m_inner(inner), m_left(requests), m_lastReaches(lastReaches) {}

    CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                        const CalDavHeaders& headers, const QByteArray& body) override {
        ++sent;
        if (m_left-- > 0) {
            return m_inner.Send(method, resource, headers, body);
        }
        if (m_left == -1 && m_lastReaches) {
            m_inner.Send(method, resource, headers, body);
        }
        return {0, {}, {}, QStringLiteral("killed")};
    }
    int sent = 0;

  private:
    CalDavTransport& m_inner;
    int m_left;
    bool m_lastReaches;
};

// May's 2nd and 3rd synced; then the phone edits the 3rd and adds the 9th, and here the 2nd is
// emptied and the 5th added.
bool SyncedThenChangedOnBothSides(const Radicale& server, const QString& folder) {
    const QString month = folder + QStringLiteral("/FNo20065");
    WriteFile(month, May2006({{2, "a"}, {3, "b"}}));
    if (Sync(folder, server.CollectionUrl()).status != 0) {
        return false;
    }
    QByteArray edited = server.Resource(OurResource(server, "20060503"));
    edited.replace("SUMMARY:b", "SUMMARY:b2");
    if (!Phone(server, QStringLiteral("PUT"), OurResource(server, "20060503"), edited) ||
        !Phone(
            server, QStringLiteral("PUT"), QStringLiteral("x.ics"),
            PhoneEvent("x", ";VALUE=DATE:20060509", ";VALUE=DATE:20060510", QStringLiteral("x")))) {
        return false;
    }
    WriteFile(month, May2006({{3, "b"}, {5, "new"}}));
    return true;
}

// Both sides hold the texts of both sides' changes, each once.
bool BothSidesAgree(const Radicale& server, const QString& folder) {
    return Contents(folder + QStringLiteral("/FNo20065")) ==
               May2006({{3, "b2"}, {5, "new"}, {9, "x"}}) &&
           server.Resources().size() == 3 && server.Resources().contains(QStringLiteral("x.ics")) &&
           server.Resource(OurResource(server, "20060503")).contains("SUMMARY:b2") &&
           server.Resource(OurResource(server, "20060505")).contains("SUMMARY:new");
}

std::unique_ptr<CalDavTransport> OpenTransport(const QUrl& url) {
    SetFeatureLibraryFolder(
        QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
    CalDavOptions options;
    options.collection = url;
    options.passwords = CalDavPasswordSource::StandardInput;
    options.givenPassword = QStringLiteral("secret");
    QString error;
    return OpenCalDavTransport(options, &error);
}

}  // namespace

class TestCalDavSync : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/radicale"))) {
            QSKIP("Debian's radicale is not installed (scripts/bootstrap installs it)");
        }
    }

    void thePhonesEditsAdditionsAndDeletionsComeHome() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString month = data.filePath(QStringLiteral("FNo20065"));
        WriteFile(month, May2006({{2, "a"}, {3, "b"}, {4, "c"}}));
        Run run = Sync(data.path(), server.CollectionUrl());
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(server.Resources().size(), 3);

        const QString third = OurResource(server, "20060503");
        QByteArray edited = server.Resource(third);
        edited.replace("SUMMARY:b", "SUMMARY:b on the phone");
        QVERIFY(Phone(server, QStringLiteral("PUT"), third, edited));
        QVERIFY(Phone(server, QStringLiteral("DELETE"), OurResource(server, "20060502")));
        QVERIFY(Phone(server, QStringLiteral("PUT"), QStringLiteral("dentist.ics"),
                      PhoneEvent("dentist", ":20060510T010000Z", ":20060510T020000Z",
                                 QStringLiteral("歯医者"))));
        QVERIFY(Phone(server, QStringLiteral("PUT"), QStringLiteral("trip.ics"),
                      PhoneEvent("trip", ";VALUE=DATE:20060520", ";VALUE=DATE:20060523",
                                 QStringLiteral("旅行〜"))));
        QVERIFY(Phone(server, QStringLiteral("PUT"), QStringLiteral("late.ics"),
                      PhoneEvent("late", ";TZID=Asia/Tokyo:20060512T180000",
                                 ";TZID=Asia/Tokyo:20060512T190000", QStringLiteral("会食"))));
        QVERIFY(Phone(server, QStringLiteral("PUT"), QStringLiteral("early.ics"),
                      PhoneEvent("early", ";TZID=Asia/Tokyo:20060512T090000",
                                 ";TZID=Asia/Tokyo:20060512T100000", QStringLiteral("朝会😀"))));
        QVERIFY(Phone(server, QStringLiteral("PUT"), QStringLiteral("busy.ics"),
                      PhoneEvent("busy", ";VALUE=DATE:20060504", ";VALUE=DATE:20060505",
                                 QStringLiteral("not over c"))));

        run = Sync(data.path(), server.CollectionUrl());
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("1 characters not in Shift-JIS left out")),
                 qPrintable(run.errors));
        QCOMPARE(Contents(month), May2006({{3, "b on the phone"},
                                           {4, "c"},
                                           {10, ToCp932(QStringLiteral("10:00 歯医者"))},
                                           {12, ToCp932(QStringLiteral("9:00 朝会／18:00 会食"))},
                                           {20, Stored(QStringLiteral("旅行〜〜5/22"))}}));

        // Emptied here: ours is deleted on the server, the phone's events stay as they are.
        WriteFile(month, May2006({{4, "c"}, {20, Stored(QStringLiteral("旅行〜〜5/22"))}}));
        run = Sync(data.path(), server.CollectionUrl());
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(OurResource(server, "20060503"), QString());
        QVERIFY(server.Resources().contains(QStringLiteral("dentist.ics")));
        QVERIFY(server.Resources().contains(QStringLiteral("late.ics")));
        QCOMPARE(Contents(month),
                 May2006({{4, "c"}, {20, Stored(QStringLiteral("旅行〜〜5/22"))}}));

        // Nothing changed: the month file stays byte for byte and nothing is sent.
        const QByteArray before = Contents(month);
        run = Sync(data.path(), server.CollectionUrl());
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("0 sent, 0 deleted, 0 received")),
                 qPrintable(run.errors));
        QCOMPARE(Contents(month), before);
    }

    void aDayChangedOnBothSidesIsAConflictAndNothingIsOverwritten() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString month = data.filePath(QStringLiteral("FNo20065"));
        WriteFile(month, May2006({{2, "a"}}));
        QCOMPARE(Sync(data.path(), server.CollectionUrl()).status, 0);
        const QString name = OurResource(server, "20060502");
        QByteArray edited = server.Resource(name);
        edited.replace("SUMMARY:a", "SUMMARY:phone");
        QVERIFY(Phone(server, QStringLiteral("PUT"), name, edited));
        WriteFile(month, May2006({{2, "here\tand"}}));

        for (int twice = 0; twice < 2; ++twice) {
            const Run run = Sync(data.path(), server.CollectionUrl());
            QCOMPARE(run.status, 1);
            QCOMPARE(run.output, QStringLiteral("2006-05-02\there␉and\tphone\n"));
            QCOMPARE(Contents(month), May2006({{2, "here\tand"}}));
            QVERIFY(server.Resource(name).contains("SUMMARY:phone"));
        }
        // The user makes both the same: the conflict is gone.
        WriteFile(month, May2006({{2, "phone"}}));
        QCOMPARE(Sync(data.path(), server.CollectionUrl()).status, 0);
    }

    void eachCollectionHasAStateOfItsOwn() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        server.AddCollection(QStringLiteral("second"));
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString second = server.CollectionUrl(QStringLiteral("second"));
        const QString month = data.filePath(QStringLiteral("FNo20065"));
        WriteFile(month, May2006({{2, "a"}, {3, "b"}}));
        QCOMPARE(Sync(data.path(), server.CollectionUrl()).status, 0);
        QCOMPARE(Sync(data.path(), second).status, 0);

        // Emptied here: each collection, synced in turn, loses the day, and neither sends it back.
        WriteFile(month, May2006({{2, "a"}}));
        for (const QString& url : {server.CollectionUrl(), second}) {
            const Run run = Sync(data.path(), url);
            QVERIFY2(run.status == 0, qPrintable(run.errors));
            QVERIFY2(run.errors.contains(QStringLiteral("0 sent, 1 deleted, 0 received")),
                     qPrintable(run.errors));
        }
        QCOMPARE(server.Resources().size(), 1);
        QCOMPARE(
            QDir(serverFolder.filePath(QStringLiteral("collections/collection-root/alice/second")))
                .entryList({QStringLiteral("*.ics")}, QDir::Files)
                .size(),
            1);
        QCOMPARE(Contents(month), May2006({{2, "a"}}));
        QCOMPARE(QDir(data.path()).entryList({QStringLiteral("caldav-sync-*")}, QDir::Files).size(),
                 2);
    }

    void theUserChoosesWhichTextOfAConflictStays_data() {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("keep this side's") << int(ConflictKeep::Here) << QByteArray("here");
        QTest::newRow("keep the server's") << int(ConflictKeep::There) << QByteArray("phone");
        QTest::newRow("join both")
            << int(ConflictKeep::Both) << Stored(QStringLiteral("here／phone"));
    }
    void theUserChoosesWhichTextOfAConflictStays() {
        QFETCH(int, keep);
        QFETCH(QByteArray, text);
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString month = data.filePath(QStringLiteral("FNo20065"));
        WriteFile(month, May2006({{2, "a"}, {3, "b"}}));
        const QUrl url = CheckCollectionUrl(server.CollectionUrl()).url;
        const std::unique_ptr<CalDavTransport> transport = OpenTransport(url);
        QVERIFY(transport);
        const QByteArray folder = QFile::encodeName(data.path());
        QCOMPARE(SyncFolder(folder, url, *transport, QDateTime::currentDateTimeUtc()).failure,
                 FolderSyncFailure::None);
        const QString name = OurResource(server, "20060502");
        QByteArray edited = server.Resource(name);
        edited.replace("SUMMARY:a", "SUMMARY:phone");
        QVERIFY(Phone(server, QStringLiteral("PUT"), name, edited));
        WriteFile(month, May2006({{2, "here"}, {3, "b"}}));
        const FolderSyncReport conflicted =
            SyncFolder(folder, url, *transport, QDateTime::currentDateTimeUtc());
        QCOMPARE(conflicted.conflicts.size(), size_t{1});

        const ConflictsResolved resolved = ResolveSyncConflicts(
            folder, url, {{conflicted.conflicts[0].day, static_cast<ConflictKeep>(keep)}});
        QVERIFY(resolved.saved);
        const FolderSyncReport after =
            SyncFolder(folder, url, *transport, QDateTime::currentDateTimeUtc());
        QVERIFY(after.conflicts.empty());
        QCOMPARE(Contents(month), May2006({{2, text}, {3, "b"}}));
        const std::vector<IcsEvent> there = ReadIcsEvents(server.Resource(name));
        QCOMPARE(there.size(), size_t{1});
        QCOMPARE(ToCp932(ToStorable(there[0].summary).text), text);
    }

    void aSyncKilledAtAnyRequestEndsTheSameWhenRunAgain_data() {
        QTest::addColumn<bool>("lastReaches");
        QTest::newRow("the request never reaches the server") << false;
        QTest::newRow("the request is done but its answer lost") << true;
    }
    void aSyncKilledAtAnyRequestEndsTheSameWhenRunAgain() {
        QFETCH(bool, lastReaches);
        for (int cut = 0;; ++cut) {
            QTemporaryDir data;
            QTemporaryDir serverFolder;
            QVERIFY(data.isValid() && serverFolder.isValid());
            Radicale server(serverFolder.path());
            const QString started = server.Start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
            QVERIFY(SyncedThenChangedOnBothSides(server, data.path()));

            const QUrl url = CheckCollectionUrl(server.CollectionUrl()).url;
            const std::unique_ptr<CalDavTransport> transport = OpenTransport(url);
            QVERIFY(transport);
            CuttingTransport cutting(*transport, cut, lastReaches);
            const FolderSyncReport killed = SyncFolder(QFile::encodeName(data.path()), url, cutting,
                                                       QDateTime::currentDateTimeUtc());
            const bool whole = cutting.sent <= cut;
            const FolderSyncReport again = SyncFolder(QFile::encodeName(data.path()), url,
                                                      *transport, QDateTime::currentDateTimeUtc());
            QVERIFY2(again.failure == FolderSyncFailure::None, qPrintable(again.error));
            QVERIFY(again.conflicts.empty());
            QVERIFY(BothSidesAgree(server, data.path()));
            // Then nothing is left to do: one request finds the collection unchanged.
            const FolderSyncReport still = SyncFolder(QFile::encodeName(data.path()), url,
                                                      *transport, QDateTime::currentDateTimeUtc());
            QCOMPARE(still.requests, 1);
            QCOMPARE(still.sent + still.deleted + still.received, 0);
            if (whole) {
                QVERIFY(killed.failure == FolderSyncFailure::None);
                break;
            }
        }
    }

    // The program itself killed once the server has seen each number of its requests in turn.
    void aSyncProcessKilledAtEachRequestEndsTheSameWhenRunAgain() {
        for (int requests = 1;; ++requests) {
            QVERIFY(requests < kMostRequestsOfASync);
            QTemporaryDir data;
            QTemporaryDir serverFolder;
            QVERIFY(data.isValid() && serverFolder.isValid());
            Radicale server(serverFolder.path());
            const QString started = server.Start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
            QVERIFY(SyncedThenChangedOnBothSides(server, data.path()));

            const int before = server.Requests();
            QProcess killed;
            StartSync(killed, data.path(), server.CollectionUrl());
            while (killed.state() != QProcess::NotRunning &&
                   server.Requests() < before + requests) {
                killed.waitForFinished(2);
            }
            const bool whole = killed.state() == QProcess::NotRunning;
            killed.kill();
            killed.waitForFinished();

            const Run again = Sync(data.path(), server.CollectionUrl());
            QVERIFY2(again.status == 0, qPrintable(again.errors));
            QVERIFY(BothSidesAgree(server, data.path()));
            const Run still = Sync(data.path(), server.CollectionUrl());
            QVERIFY2(still.errors.contains(QStringLiteral("0 sent, 0 deleted, 0 received")),
                     qPrintable(still.errors));
            if (whole) {
                break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCalDavSync)
#include "tst_caldavsync.moc"
