// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "core/FolderPublish.h"
#include "core/MonthFileFormat.h"
#include "core/PublishPlan.h"
#include "feature/FeatureLibrary.h"
#include "ical/CalDavLibrary.h"
#include "ical/IcalMessages.h"
#include "support/FileContents.h"
#include "support/Radicale.h"

namespace {

struct Run {
    int status = -1;
    QString errors;
};

// okurimo --publish URL in the folder, with the password (and a line end) on standard input.
Run Publish(const QString& folder, const QString& url, const QByteArray& input = "secret\n") {
    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(qEnvironmentVariable("OKURIMO_PROGRAM"), {QStringLiteral("--publish"), url});
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

// May 2006 starts on a Monday: day d is in cell d.
void WriteMay2006(const QString& folder, const QList<QPair<int, QByteArray>>& days) {
    std::array<QByteArray, kGridCells> texts;
    for (const auto& [day, text] : days) {
        texts[static_cast<size_t>(day)] = text;
    }
    WriteFile(folder + QStringLiteral("/FNo20065"), FormatMonthFile(texts));
}

QStringList Dates(const QStringList& resources) {
    QStringList dates;
    for (const QString& name : resources) {
        dates += name.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0);
    }
    return dates;
}

// A transport that stops the server once it has let a number of requests through.
class StoppingTransport : public CalDavTransport {
  public:
    StoppingTransport(CalDavTransport& inner, Radicale& server, int requests)
        : m_inner(inner), m_server(server), m_left(requests) {}

    CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                        const CalDavHeaders& headers, const QByteArray& body) override {
        if (m_left-- == 0) {
            m_server.Stop();
        }
        return m_inner.Send(method, resource, headers, body);
    }

  private:
    CalDavTransport& m_inner;
    Radicale& m_server;
    int m_left;
};

}  // namespace

class TestCalDavPublish : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/radicale"))) {
            QSKIP("Debian's radicale is not installed (scripts/bootstrap installs it)");
        }
    }

    void publishesOnlyWhatChanged() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WriteMay2006(data.path(), {{2, "\x89\xef\x8b\x63"}, {3, "b"}, {31, "c"}});

        Run run = Publish(data.path(), server.CollectionUrl());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("3 sent, 0 deleted")), qPrintable(run.errors));
        QCOMPARE(Dates(server.Resources()), QStringList({"20060502", "20060503", "20060531"}));
        const QByteArray stored = server.Resource(server.Resources().first());
        QVERIFY(stored.contains("SUMMARY:会議"));
        QVERIFY(stored.contains("DTSTART;VALUE=DATE:20060502"));
        QCOMPARE(server.Requests("PUT"), 3);

        // Nothing changed: nothing is sent, not even a question to the server.
        const int before = server.Requests();
        run = Publish(data.path(), server.CollectionUrl());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("nothing sent")), qPrintable(run.errors));
        QCOMPARE(server.Requests(), before);

        // The 3rd emptied and the 31st changed: the month file is saved anew, the 2nd is not
        // sent again.
        WriteMay2006(data.path(), {{2, "\x89\xef\x8b\x63"}, {31, "d"}});
        run = Publish(data.path(), server.CollectionUrl());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("1 sent, 1 deleted")), qPrintable(run.errors));
        QCOMPARE(Dates(server.Resources()), QStringList({"20060502", "20060531"}));
        QVERIFY(server.Resource(server.Resources().last()).contains("SUMMARY:d"));
        QCOMPARE(server.Requests("PUT"), 4);
        QCOMPARE(server.Requests("DELETE"), 1);
    }

    void aRefusedLoginChangesNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("wrong password") << "alice" << QByteArray("wrong\n");
        QTest::newRow("no password on standard input") << "alice" << QByteArray();
        QTest::newRow("no user name in the URL") << "" << QByteArray("secret\n");
    }
    void aRefusedLoginChangesNothing() {
        QFETCH(QString, user);
        QFETCH(QByteArray, input);
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WriteMay2006(data.path(), {{2, "a"}});
        QString url = server.CollectionUrl();
        url.replace(QStringLiteral("alice@"), user.isEmpty() ? QString() : user + '@');

        const Run run = Publish(data.path(), url, input);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("(401)")), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(!run.errors.contains(QStringLiteral("secret")));
        QCOMPARE(server.Resources(), QStringList{});
        QVERIFY(!QFileInfo::exists(data.filePath(kPublishedListFileName)));
    }

    void aStoppedServerIsToldAndTheNextPublishCompletes() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        std::array<QByteArray, kGridCells> texts;
        for (int day = 1; day <= 31; ++day) {
            texts[static_cast<size_t>(day)] = "day " + QByteArray::number(day);
        }
        WriteFile(data.filePath(QStringLiteral("FNo20065")), FormatMonthFile(texts));

        // The server stops after the collection check and five resources.
        SetFeatureLibraryFolder(
            QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
        int password[2];
        QCOMPARE(::pipe(password), 0);
        QCOMPARE(::write(password[1], "secret\n", 7), 7);
        ::close(password[1]);
        const int formerInput = ::dup(STDIN_FILENO);
        ::dup2(password[0], STDIN_FILENO);
        ::close(password[0]);
        const CheckedCollectionUrl url = CheckCollectionUrl(server.CollectionUrl());
        QString error;
        const std::unique_ptr<CalDavTransport> transport =
            OpenCalDavTransport({url.url, CalDavPasswordSource::StandardInput, nullptr}, &error);
        QVERIFY2(transport, qPrintable(error));
        StoppingTransport stopping(*transport, server, 6);
        const FolderPublishReport report =
            PublishFolder(QFile::encodeName(data.path()), url.url, stopping,
                          QDateTime(QDate(2006, 5, 2), QTime(9, 0), Qt::UTC));
        ::dup2(formerInput, STDIN_FILENO);
        ::close(formerInput);
        QCOMPARE(report.failure, FolderPublishFailure::Server);
        QCOMPARE(report.outcome.status, 0);
        QCOMPARE(report.outcome.puts, 5);
        const QString message = PublishMessage(report).Line();
        QVERIFY2(message.contains(QStringLiteral("サーバーにつながりません")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("publish again")), qPrintable(message));
        QCOMPARE(server.Resources().size(), 5);

        // Still stopped: the command line says so on one line.
        Run run = Publish(data.path(), server.CollectionUrl());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("cannot reach the server")),
                 qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);

        started = server.Start(server.Port());
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const int putsBefore = server.Requests("PUT");
        run = Publish(data.path(), server.CollectionUrl());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("26 sent, 0 deleted")), qPrintable(run.errors));
        QCOMPARE(server.Requests("PUT"), putsBefore + 26);
        QCOMPARE(server.Resources().size(), 31);
    }

    void refusesAddressesThatWouldExposeThePassword_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("plain http to another host") << "http://alice@cal.example/alice/okurimo/";
        QTest::newRow("a password in the URL") << "https://alice:secret@cal.example/c/";
        QTest::newRow("not http at all") << "ftp://cal.example/c/";
        QTest::newRow("no address") << "";
    }
    void refusesAddressesThatWouldExposeThePassword() {
        QFETCH(QString, url);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const Run run = Publish(data.path(), url);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(!run.errors.contains(QStringLiteral("secret")));
        QCOMPARE(QDir(data.path()).entryList(QDir::Files), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestCalDavPublish)
#include "tst_caldavpublish.moc"
