// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

// okurimo --publish URL (or another option that logs in, --sync) in the folder, with the
// password (and a line end) on standard input.
Run Publish(const QString& folder, const QString& url, const QByteArray& input = "secret\n",
            const QString& option = QStringLiteral("--publish")) {
    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(qEnvironmentVariable("OKURIMO_PROGRAM"), {option, url});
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
QByteArray May2006Bytes(const QList<QPair<int, QByteArray>>& days) {
    std::array<QByteArray, kGridCells> texts;
    for (const auto& [day, text] : days) {
        texts[static_cast<size_t>(day)] = text;
    }
    return FormatMonthFile(texts);
}

void WriteMay2006(const QString& folder, const QList<QPair<int, QByteArray>>& days) {
    WriteFile(folder + QStringLiteral("/FNo20065"), May2006Bytes(days));
}

QStringList Dates(const QStringList& resources) {
    QStringList dates;
    for (const QString& name : resources) {
        dates += name.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0);
    }
    return dates;
}

CalDavOptions StandardInputOptions(const QUrl& url) {
    CalDavOptions options;
    options.collection = url;
    options.passwords = CalDavPasswordSource::StandardInput;
    options.givenPassword = QStringLiteral("secret");
    return options;
}

// The phone: a second client that writes a resource with hand-made requests (curl).
bool PhonePut(const Radicale& server, const QString& name, const QByteArray& body) {
    QProcess curl;
    curl.start(
        QStringLiteral("curl"),
        {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-u"),
         QStringLiteral("alice:secret"), QStringLiteral("-X"), QStringLiteral("PUT"),
         QStringLiteral("-H"), QStringLiteral("Content-Type: text/calendar"),
         QStringLiteral("--data-binary"), QStringLiteral("@-"),
         QStringLiteral("http://127.0.0.1:%1/alice/okurimo/%2").arg(server.Port()).arg(name)});
    curl.write(body);
    curl.closeWriteChannel();
    return curl.waitForFinished(30000) && curl.exitStatus() == QProcess::NormalExit &&
           curl.exitCode() == 0;
}

// A hostile server of the test's own on a free loopback port: it reads a request and then
// answers without end ("endless"), one byte every second ("slow"), or with a header that
// announces a huge body ("huge"). Prints its port first.
constexpr char kHostileServer[] = R"(
import socket, sys, time
mode = sys.argv[1]
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(4)
print(s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    c.recv(65536)
    try:
        if mode == 'endless':
            c.sendall(b'HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n\r\n')
            while True:
                c.sendall(b'<response>' * 8192)
        elif mode == 'slow':
            c.sendall(b'HTTP/1.1 207 Multi-Status\r\nContent-Length: 100\r\n\r\n')
            while True:
                c.sendall(b'x')
                time.sleep(1)
        else:
            c.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n' + b'x' * 65536)
            time.sleep(60)
    except OSError:
        pass
    c.close()
)";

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

    void anEmptyPasswordLineSendsNothing_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("no input at all") << "--publish" << QByteArray();
        QTest::newRow("an empty line") << "--publish" << QByteArray("\n");
        QTest::newRow("an empty line ended by CR LF") << "--publish" << QByteArray("\r\n");
        QTest::newRow("an empty line to the sync") << "--sync" << QByteArray("\n");
    }
    void anEmptyPasswordLineSendsNothing() {
        QFETCH(QString, option);
        QFETCH(QByteArray, input);
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WriteMay2006(data.path(), {{2, "a"}});
        const Run run = Publish(data.path(), server.CollectionUrl(), input, option);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("パスワードがありません")),
                 qPrintable(run.errors));
        QCOMPARE(server.Requests(), 0);
        QCOMPARE(Contents(data.filePath(QStringLiteral("FNo20065"))), May2006Bytes({{2, "a"}}));
    }

    void aJapanesePasswordLogsInAsUtf8_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("publish") << "--publish";
        QTest::newRow("sync") << "--sync";
    }
    void aJapanesePasswordLogsInAsUtf8() {
        QFETCH(QString, option);
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        WriteFile(serverFolder.filePath(QStringLiteral("users")),
                  QStringLiteral("alice:s3cret-パス\n").toUtf8());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WriteMay2006(data.path(), {{2, "a"}});
        const Run wrong = Publish(data.path(), server.CollectionUrl(), "s3cret-??\n", option);
        QCOMPARE(wrong.status, 1);
        const Run run = Publish(data.path(), server.CollectionUrl(),
                                QStringLiteral("s3cret-パス\n").toUtf8(), option);
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(server.Resources().size(), 1);
    }

    void aDayEditedOnThePhoneIsNeverOverwritten() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WriteMay2006(data.path(), {{2, "a"}, {3, "b"}});
        QCOMPARE(Publish(data.path(), server.CollectionUrl()).status, 0);
        const QString name = server.Resources().first();
        QByteArray phone = server.Resource(name);
        phone.replace("SUMMARY:a", "SUMMARY:phone");
        QVERIFY(PhonePut(server, name, phone));

        WriteMay2006(data.path(), {{2, "here"}, {3, "b2"}});
        const Run run = Publish(data.path(), server.CollectionUrl());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("1 days changed on the server too were not "
                                                    "overwritten (2006-05-02)")),
                 qPrintable(run.errors));
        QVERIFY(server.Resource(name).contains("SUMMARY:phone"));
        QVERIFY(server.Resource(server.Resources().last()).contains("SUMMARY:b2"));
    }

    void eachCollectionHasItsOwnList() {
        QTemporaryDir data;
        QTemporaryDir serverFolder;
        QVERIFY(data.isValid() && serverFolder.isValid());
        Radicale server(serverFolder.path());
        server.AddCollection(QStringLiteral("second"));
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString second = server.CollectionUrl(QStringLiteral("second"));
        WriteMay2006(data.path(), {{2, "a"}, {3, "b"}});
        QCOMPARE(Publish(data.path(), server.CollectionUrl()).status, 0);
        QCOMPARE(Publish(data.path(), second).status, 0);
        WriteMay2006(data.path(), {{2, "a"}});
        const int before = server.Requests();
        const Run run = Publish(data.path(), server.CollectionUrl());
        QVERIFY2(run.errors.contains(QStringLiteral("0 sent, 1 deleted")), qPrintable(run.errors));
        QCOMPARE(server.Resources().size(), 1);
        // The collection check, the challenge, and the one DELETE.
        QCOMPARE(server.Requests() - before, 3);
        QVERIFY(Publish(data.path(), second).errors.contains(QStringLiteral("0 sent, 1 deleted")));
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
        const CheckedCollectionUrl url = CheckCollectionUrl(server.CollectionUrl());
        QString error;
        const std::unique_ptr<CalDavTransport> transport =
            OpenCalDavTransport(StandardInputOptions(url.url), &error);
        QVERIFY2(transport, qPrintable(error));
        StoppingTransport stopping(*transport, server, 6);
        const FolderPublishReport report =
            PublishFolder(QFile::encodeName(data.path()), url.url, stopping,
                          QDateTime(QDate(2006, 5, 2), QTime(9, 0), Qt::UTC));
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

    void aHostileServerIsGivenUpNamingIt_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("why");
        QTest::newRow("an endless answer") << "endless"
                                           << "exceeds 64 MiB";
        QTest::newRow("one byte a second") << "slow"
                                           << "gave no whole answer within 3 s";
        QTest::newRow("a huge announced length") << "huge"
                                                 << "exceeds 4 MiB";
    }
    void aHostileServerIsGivenUpNamingIt() {
        QFETCH(QString, mode);
        QFETCH(QString, why);
        QProcess hostile;
        hostile.start(QStringLiteral("python3"), {QStringLiteral("-c"), kHostileServer, mode});
        QVERIFY(hostile.waitForReadyRead(10000));
        const int port = hostile.readLine().trimmed().toInt();
        QVERIFY(port > 0);
        SetFeatureLibraryFolder(
            QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
        CalDavOptions options = StandardInputOptions(
            QUrl(QStringLiteral("http://alice@127.0.0.1:%1/alice/okurimo/").arg(port)));
        options.requestTimeLimitMs = 3000;
        QString error;
        const std::unique_ptr<CalDavTransport> transport = OpenCalDavTransport(options, &error);
        QVERIFY2(transport, qPrintable(error));
        const CalDavResponse response =
            mode == QLatin1String("endless")
                ? transport->Send("PROPFIND", {}, {{"Depth", "1"}}, "<propfind/>")
                : transport->Send("GET", "a.ics", {}, {});
        hostile.kill();
        hostile.waitForFinished();
        QCOMPARE(response.status, 0);
        QVERIFY2(response.error.contains(why), qPrintable(response.error));
        QVERIFY2(response.error.contains(QStringLiteral("127.0.0.1")), qPrintable(response.error));
        QVERIFY(response.body.isEmpty());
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
