// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/CollectionUrl.h"

// Checks which collection addresses CheckCollectionUrl takes and how CollectionFileName turns a
// prefix and an address into a file name. The address table feeds one test function row by row,
// and the file name test stands alone; they share no state.
class TestCollectionUrl : public QObject {
    Q_OBJECT

  private slots:
    void plainHttpGoesOnlyToThisMachine_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a literal IPv4 loopback address") << "http://a@127.0.0.1:5232/c/" << true;
        QTest::newRow("another address of 127/8") << "http://127.1.2.3/c/" << true;
        QTest::newRow("the IPv6 loopback address") << "http://[::1]:5232/c/" << true;
        QTest::newRow("localhost, which stands for loopback only") << "http://localhost/c/" << true;
        QTest::newRow("a name under localhost") << "http://cal.localhost/c/" << false;
        // A check that compares only the start of the host would take this name for 127.0.0.1.
        QTest::newRow("a name that merely starts like loopback")
            << "http://127.0.0.1.example/c/" << false;
        QTest::newRow("another host") << "http://cal.example/c/" << false;
        QTest::newRow("an IPv6 address elsewhere") << "http://[2001:db8::1]/c/" << false;
        QTest::newRow("https to another host") << "https://cal.example/c/" << true;
    }
    void plainHttpGoesOnlyToThisMachine() {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        const CheckedCollectionUrl checked = CheckCollectionUrl(url);
        QCOMPARE(checked.problem == CollectionUrlProblem::None, taken);
        // The reason is compared too, so an address refused as malformed, say, does not pass for
        // one refused over plain http.
        if (!taken) {
            QCOMPARE(checked.problem, CollectionUrlProblem::PlainHttpToAnotherHost);
        }
    }

    void eachCollectionHasAFileOfItsOwn() {
        const QByteArray first = CollectionFileName("caldav-sync", "https://cal.example/a/");
        QVERIFY(first.startsWith("caldav-sync-"));
        // A second call has to give the same name, so a counter, a time or a random part in it
        // would fail here.
        QCOMPARE(first, CollectionFileName("caldav-sync", "https://cal.example/a/"));
        QVERIFY(first != CollectionFileName("caldav-sync", "https://cal.example/b/"));
        QVERIFY(!first.contains("example"));
    }
};

QTEST_GUILESS_MAIN(TestCollectionUrl)
#include "tst_collectionurl.moc"
