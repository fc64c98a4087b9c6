// SPDX-License-Identifier: MIT
#include <QRandomGenerator>
#include <QTest>

#include "core/RecoveryFile.h"
#include "core/Text.h"

// The recovery file's format: every text a cell can hold comes back byte for byte, and any
// other bytes are refused without a crash.

namespace {

// The other cells stay empty, so a test can tell when a text lands in the wrong one. Year and
// month go in unchecked, as the rows with odd values need, but cell has to be an index within the
// grid.
UnsavedMonth MonthWith(int year, int month, const QByteArray& text, int cell = 3) {
    UnsavedMonth unsaved;
    unsaved.year = year;
    unsaved.month = month;
    unsaved.texts[static_cast<std::size_t>(cell)] = text;
    return unsaved;
}

QByteArray Written(const UnsavedMonth& unsaved) {
    return FormatRecoveryFile(unsaved);
}

}  // namespace

// The tests take the format from three sides: what is written reads back the same, the written
// bytes have fixed marks, and damaged bytes give no month rather than part of one.
class RecoveryFileTest : public QObject {
    Q_OBJECT
  private slots:
    void everyTextComesBackByteForByte_data();
    void everyTextComesBackByteForByte();
    void theFileNamesItselfAndIsNoMonthFile();
    void anythingButAWholeRecoveryFileIsRefused_data();
    void anythingButAWholeRecoveryFileIsRefused();
    void randomBytesAreRefusedWithoutACrash();
};

void RecoveryFileTest::everyTextComesBackByteForByte_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cell");
    QTest::newRow("Japanese text in the first cell") << 2006 << 5 << mb(u8"会議　１０時") << 0;
    QTest::newRow("double-byte characters with 0x5C and 0x7C second bytes")
        << 2006 << 5 << mb(u8"表示ソース") << 36;
    // The length is given because the text has a NUL at its sixth byte; without it the array would
    // end there with 5 bytes instead of 7.
    QTest::newRow("CR, LF and NUL inside a text") << 2006 << 5 << QByteArray("a\rb\nc\0d", 7) << 3;
    // If the percent sign were written as it is, %41 would read back as the letter A.
    QTest::newRow("percent, hash and a percent escape look-alike")
        << 2006 << 5 << QByteArray("%41 # 100% #") << 3;
    QTest::newRow("a text of every byte value") << 2006 << 5 << [] {
        QByteArray all;
        // The counter is an int because a char could not reach 256 to end the loop.
        for (int b = 0; b < 256; ++b) {
            all += static_cast<char>(b);
        }
        return all;
    }() << 20;
    QTest::newRow("a long line") << 2006 << 5 << QByteArray(200000, 'x') << 3;
    QTest::newRow("year 0 and month 13, as the confirm takes them") << 0 << 13 << mb(u8"予定") << 3;
    QTest::newRow("a negative year") << -12 << 0 << QByteArray("x") << 3;
    // The smallest int is written as a difference because 2147483648 does not fit an int, so
    // putting a minus before it would not give an int.
    QTest::newRow("the largest year and month an int holds")
        << 2147483647 << -2147483647 - 1 << QByteArray("x") << 3;
}

void RecoveryFileTest::everyTextComesBackByteForByte() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, text);
    QFETCH(int, cell);
    const UnsavedMonth written = MonthWith(year, month, text, cell);
    const std::optional<UnsavedMonth> read = ParseRecoveryFile(Written(written));
    // QVERIFY leaves the function when it fails, so the lines below do not look into an empty
    // optional.
    QVERIFY(read.has_value());
    QCOMPARE(read->year, year);
    QCOMPARE(read->month, month);
    // Goes through the whole grid, since a text that spills into the next cell shows only there.
    for (int at = 0; at < kGridCells; ++at) {
        QCOMPARE(read->texts[static_cast<std::size_t>(at)],
                 written.texts[static_cast<std::size_t>(at)]);
    }
    // Windows text mode's line ends are what the program writes; a lone LF reads the same.
    const std::optional<UnsavedMonth> lf =
        ParseRecoveryFile(Written(written).replace("\r\n", "\n"));
    QVERIFY(lf.has_value());
    QCOMPARE(lf->texts[static_cast<std::size_t>(cell)], text);
}

void RecoveryFileTest::theFileNamesItselfAndIsNoMonthFile() {
    QVERIFY(!QByteArray(kRecoveryFileName).startsWith("FNo"));
    const QByteArray bytes = Written(MonthWith(2006, 5, "x"));
    QVERIFY(bytes.startsWith("Okurimo recovery 1\r\n"));
    QVERIFY(bytes.contains("\r\n# "));
    QVERIFY(bytes.contains("\r\nmonth 2006 5\r\n"));
    QVERIFY(bytes.endsWith("\r\nend\r\n"));
}

// Most rows change one place of a good file. A replace that found nothing would leave the file
// whole, it would be read, and the row would fail, so a change in the format cannot make these
// rows pass unnoticed.
void RecoveryFileTest::anythingButAWholeRecoveryFileIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = Written(MonthWith(2006, 5, mb(u8"会議")));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a month file") << QByteArray("a\r\n").repeated(kGridCells);
    QTest::newRow("another first line") << QByteArray(whole).replace("recovery 1", "recovery 2");
    // Five bytes are the whole end line, its three letters and CR LF. The next row takes only the
    // CR LF, and even that must be refused.
    QTest::newRow("cut before the end line") << whole.chopped(5);
    QTest::newRow("cut inside the end line") << whole.chopped(2);
    QTest::newRow("cut in the middle") << whole.left(whole.size() / 2);
    QTest::newRow("one cell line missing") << QByteArray(whole).replace("\r\n\r\n", "\r\n");
    // Puts an empty line before the end line. An empty line is an empty cell, so there is one cell
    // too many.
    QTest::newRow("one cell line more") << QByteArray(whole).replace("\r\nend", "\r\n\r\nend");
    QTest::newRow("lines after the end line") << whole + "x\r\n";
    QTest::newRow("a month line without the month")
        << QByteArray(whole).replace("month 2006 5", "month 2006");
    QTest::newRow("a month line with letters")
        << QByteArray(whole).replace("month 2006 5", "month 2006 5a");
    // Beyond 2147483647 the number must be refused, not cut down to some other year.
    QTest::newRow("a year beyond an int")
        << QByteArray(whole).replace("month 2006 5", "month 99999999999 5");
    QTest::newRow("a percent without two digits") << QByteArray(whole).replace("end", "%4\r\nend");
    // The escape goes into the empty last cell, so the number of lines stays right and the escape
    // is the only thing to refuse. The two rows after this one work the same way.
    QTest::newRow("a lower-case escape")
        << QByteArray(whole).replace("\r\n\r\nend", "\r\n%0a\r\nend");
    QTest::newRow("a bare control byte in a text")
        << QByteArray(whole).replace("\r\n\r\nend", "\r\na\tb\r\nend");
    QTest::newRow("a lone CR before the line end")
        << QByteArray(whole).replace("\r\n\r\nend", "\r\n\r\r\nend");
}

void RecoveryFileTest::anythingButAWholeRecoveryFileIsRefused() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!ParseRecoveryFile(bytes).has_value());
}

void RecoveryFileTest::randomBytesAreRefusedWithoutACrash() {
    // The fixed seed gives the same bytes in each run, so a failing round can be repeated.
    QRandomGenerator random(15);
    const QByteArray whole = Written(MonthWith(2006, 5, mb(u8"会議")));
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = whole;
        // bounded(4) gives 0 to 3, so 1 to 4 bytes are written over. A byte may get the value it
        // had, or a text may turn into another valid one, so a round is allowed to be read.
        const int changes = 1 + static_cast<int>(random.bounded(4));
        for (int change = 0; change < changes; ++change) {
            bytes[static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size())))] =
                static_cast<char>(random.bounded(256));
        }
        const std::optional<UnsavedMonth> read = ParseRecoveryFile(bytes);
        // What is read is what a writer of those texts would have written.
        if (read.has_value()) {
            // Whatever is accepted must survive being written and read again. Only the texts are
            // compared, not the year and month.
            QCOMPARE(ParseRecoveryFile(FormatRecoveryFile(*read))->texts, read->texts);
        }
    }
}

QTEST_GUILESS_MAIN(RecoveryFileTest)

#include "tst_recoveryfile.moc"
