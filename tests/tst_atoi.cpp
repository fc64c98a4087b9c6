// SPDX-License-Identifier: MIT
#include <QTest>

#include <climits>

#include "core/Atoi.h"

class TestAtoi : public QObject {
    Q_OBJECT

  private slots:
    void readsAsCDoes_data();
    void readsAsCDoes();
};

void TestAtoi::readsAsCDoes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("only blanks") << QByteArray("   ") << 0;
    QTest::newRow("no digits") << QByteArray("abc") << 0;
    QTest::newRow("a sign alone") << QByteArray("-") << 0;
    QTest::newRow("plain digits") << QByteArray("2006") << 2006;
    QTest::newRow("leading zeros") << QByteArray("0012") << 12;
    QTest::newRow("a leading blank") << QByteArray(" 5") << 5;
    QTest::newRow("every C white space before") << QByteArray("\t\n\v\f\r 42") << 42;
    QTest::newRow("digits up to the first other byte") << QByteArray("5x") << 5;
    QTest::newRow("digits up to a blank") << QByteArray(" 12 34") << 12;
    QTest::newRow("digits up to a NUL") << QByteArray("5\0009", 3) << 5;
    QTest::newRow("a minus sign") << QByteArray("-1") << -1;
    QTest::newRow("a plus sign") << QByteArray("+7") << 7;
    QTest::newRow("a blank after the sign") << QByteArray("- 5") << 0;
    QTest::newRow("two signs") << QByteArray("+-5") << 0;
    QTest::newRow("a full-width blank is no white space") << QByteArray(
                                                                 "\x81\x40"
                                                                 "5")
                                                          << 0;
    QTest::newRow("a full-width digit is no digit") << QByteArray("\x82\x54") << 0;
    QTest::newRow("the largest int") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("one past the largest int") << QByteArray("2147483648") << INT_MAX;
    QTest::newRow("huge digits") << QByteArray("99999999999999999999999999") << INT_MAX;
    QTest::newRow("the smallest int") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("one below the smallest int") << QByteArray("-2147483649") << INT_MIN;
    QTest::newRow("huge negative digits") << QByteArray("-99999999999") << INT_MIN;
}

void TestAtoi::readsAsCDoes() {
    QFETCH(QByteArray, text);
    QFETCH(int, value);

    QCOMPARE(AtoiBytes(text), value);
}

QTEST_GUILESS_MAIN(TestAtoi)
#include "tst_atoi.moc"
