// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QTest>

#include <climits>

#include "core/MonthFileFormat.h"

namespace {

using MonthTexts = std::array<QByteArray, kGridCells>;

// As a list, so that a failed comparison shows the texts.
QByteArrayList AsList(const MonthTexts& texts) {
    return QByteArrayList(texts.begin(), texts.end());
}

// Runs the reader on bytes in memory. The buffer has to be opened before ReadMonthFile can read
// from it.
QByteArrayList Read(const QByteArray& contents) {
    QBuffer buffer;
    buffer.setData(contents);
    buffer.open(QIODevice::ReadOnly);
    return AsList(ReadMonthFile(buffer));
}

// The texts of the first cells; every later cell is empty.
QByteArrayList Leading(QByteArrayList texts) {
    // Adds empty texts up to 37. A longer list is returned as it is, so a row with too many texts
    // fails the comparison and is not cut to fit.
    while (texts.size() < kGridCells) {
        texts += QByteArray();
    }
    return texts;
}

QByteArray Lines(int count, const char* lineEnd) {
    QByteArray contents;
    for (int line = 1; line <= count; ++line) {
        contents += "line " + QByteArray::number(line) + lineEnd;
    }
    return contents;
}

QByteArrayList LineTexts(int count) {
    QByteArrayList texts;
    for (int line = 1; line <= count; ++line) {
        texts += "line " + QByteArray::number(line);
    }
    return texts;
}

}  // namespace

// Tests the month file format without a dialog or a disk: the file name, reading, writing, and a
// round trip through both. The reading rows give only the filled leading cells as expected texts,
// and Leading supplies the empty rest.
class TestMonthFileFormat : public QObject {
    Q_OBJECT

  private slots:
    void fileName_data();
    void fileName();
    void readsOneTextPerCell_data();
    void readsOneTextPerCell();
    void stopsReadingAfterTheLastCell();
    void writesEachCellAsACrLfLine();
    void longTextSurvivesALoadAndASave();
};

void TestMonthFileFormat::fileName_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("name");

    // Month 5 is written as a single digit, without a leading zero.
    QTest::newRow("May 2006") << 2006 << 5 << QByteArray("FNo20065");
    QTest::newRow("December 2006") << 2006 << 12 << QByteArray("FNo200612");
    QTest::newRow("January 2001") << 2001 << 1 << QByteArray("FNo20011");
    QTest::newRow("November 200 shares the name of January 2001")
        << 200 << 11 << QByteArray("FNo20011");
    // Numbers that are no real month still give a name; minus signs are kept, and the extreme ints
    // are written out in full.
    QTest::newRow("month 0 from a month edit of abc") << 2006 << 0 << QByteArray("FNo20060");
    QTest::newRow("a negative year") << -5 << 3 << QByteArray("FNo-53");
    QTest::newRow("a negative month") << 2006 << -1 << QByteArray("FNo2006-1");
    QTest::newRow("the smallest ints")
        << INT_MIN << INT_MIN << QByteArray("FNo-2147483648-2147483648");
    QTest::newRow("the largest ints")
        << INT_MAX << INT_MAX << QByteArray("FNo21474836472147483647");
}

void TestMonthFileFormat::fileName() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, name);

    QCOMPARE(MonthFileName(year, month), name);
}

void TestMonthFileFormat::readsOneTextPerCell_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArrayList>("leadingTexts");

    QTest::newRow("an empty file gives 37 empty texts") << QByteArray() << QByteArrayList{};
    QTest::newRow("37 empty lines give 37 empty texts")
        << QByteArray("\r\n").repeated(kGridCells) << QByteArrayList{};
    QTest::newRow("10 lines fill cells 0 to 9") << Lines(10, "\r\n") << LineTexts(10);
    QTest::newRow("37 lines fill every cell") << Lines(37, "\r\n") << LineTexts(37);
    QTest::newRow("50 lines fill every cell") << Lines(50, "\r\n") << LineTexts(37);
    QTest::newRow("lone LF line ends give the same texts") << Lines(37, "\n") << LineTexts(37);
    QTest::newRow("mixed line ends give the same texts")
        << QByteArray("line 1\nline 2\r\nline 3\n") << LineTexts(3);
    QTest::newRow("a last line without line end is taken whole")
        << QByteArray("line 1\r\nline 2") << LineTexts(2);
    // Blanks are content: they are not trimmed, and a line of blanks does not count as empty.
    QTest::newRow("a last line of blanks without line end")
        << QByteArray("line 1\r\n  ") << QByteArrayList{"line 1", "  "};
    // A line ends at LF, and one CR directly before it belongs to the line end. Any other CR is
    // text, which is why a file with CR alone becomes the text of cell 0, final CR included.
    QTest::newRow("a lone CR stays in the text")
        << QByteArray("a\rb\r\nc\r\n") << QByteArrayList{"a\rb", "c"};
    QTest::newRow("a file of CR line ends is one text")
        << QByteArray("a\rb\rc\r") << QByteArrayList{"a\rb\rc\r"};
    QTest::newRow("CR CR LF keeps one CR")
        << QByteArray("a\r\r\nb\r\n") << QByteArrayList{"a\r", "b"};
    // The length is given because the contents hold a NUL, where a plain C string would end: 5
    // bytes, CR LF, 4 bytes, CR LF make 13. The bytes after the NUL are dropped, but the next cell
    // still starts after the line feed.
    QTest::newRow("a NUL ends the text, the line still ends at its line end")
        << QByteArray("ab\0cd\r\nnext\r\n", 13) << QByteArrayList{"ab", "next"};
    QTest::newRow("a line of NULs is empty")
        << QByteArray("\0\0\0\r\nnext\r\n", 11) << QByteArrayList{"", "next"};
    QTest::newRow("CP932 texts pass byte for byte")
        << QByteArray("\x89\xef\x8b\x63\r\n\x82\xa0\x82\xa2\r\n")
        << QByteArrayList{"\x89\xef\x8b\x63", "\x82\xa0\x82\xa2"};
    // Lines are split by bytes, not by characters: the line feed after 0x82 is not taken as the
    // second half of a double-byte character.
    QTest::newRow("a lone lead byte before a line feed stays")
        << QByteArray("\x82\nnext\r\n") << QByteArrayList{"\x82", "next"};
    QTest::newRow("bytes that are no CP932 stay")
        << QByteArray("\xff\xfe\r\n\x81\r\n") << QByteArrayList{"\xff\xfe", "\x81"};
    // Longer than the 65536 bytes of one read block, so the line has to be put together from
    // several blocks, and the text after it must still land in cell 1.
    QTest::newRow("a line of 100000 bytes is read whole")
        << QByteArray(100000, 'x') + "\r\nnext\r\n"
        << QByteArrayList{QByteArray(100000, 'x'), "next"};
}

void TestMonthFileFormat::readsOneTextPerCell() {
    QFETCH(QByteArray, contents);
    QFETCH(QByteArrayList, leadingTexts);

    QCOMPARE(Read(contents), Leading(leadingTexts));
}

// The reader reads in blocks, so it may read one block past the last cell's line, never the
// rest of a long file.
void TestMonthFileFormat::stopsReadingAfterTheLastCell() {
    constexpr qint64 kReadBlock = 64 * 1024;
    // Nine lines of 8 bytes and 28 of 9 bytes make 324 bytes, so the position may reach 65860 at
    // most, far short of the 10 MiB that follow.
    const QByteArray cells = Lines(kGridCells, "\r\n");
    QBuffer buffer;
    buffer.setData(cells + QByteArray(10 * 1024 * 1024, 'x'));
    buffer.open(QIODevice::ReadOnly);

    // The texts are not needed here; what counts is how far the buffer was read.
    ReadMonthFile(buffer);

    QVERIFY(buffer.pos() <= cells.size() + kReadBlock);
}

void TestMonthFileFormat::writesEachCellAsACrLfLine() {
    MonthTexts texts;
    texts[0] = "\x89\xef\x8b\x63";  // 会議
    texts[5] = "abc";
    // The blanks around x have to reach the file untouched.
    texts[36] = " x ";
    // One "%s\n" per cell through a text-mode stream: every line ends in CR LF.
    const QByteArray fixture =
        "\x89\xef\x8b\x63\r\n"
        "\r\n\r\n\r\n\r\n"
        "abc\r\n" +
        QByteArray("\r\n").repeated(30) + " x \r\n";

    // The fixture has one line per cell: cell 0, four empty lines for cells 1 to 4, cell 5, 30
    // empty lines for cells 6 to 35, and cell 36, together 37.
    QCOMPARE(FormatMonthFile(texts), fixture);
    QCOMPARE(FormatMonthFile(MonthTexts{}), QByteArray("\r\n").repeated(kGridCells));
}

void TestMonthFileFormat::longTextSurvivesALoadAndASave() {
    MonthTexts texts;
    // A run of lead bytes passes only if the bytes are neither converted nor checked as CP932.
    // Cell 4 shows that the long text does not run into its neighbour, cell 36 that the count of
    // lines stays right.
    texts[3] = QByteArray(120, '\x82');
    texts[4] = "after";
    texts[36] = "last";
    const QByteArray saved = FormatMonthFile(texts);

    QBuffer buffer;
    buffer.setData(saved);
    buffer.open(QIODevice::ReadOnly);
    const MonthTexts loaded = ReadMonthFile(buffer);

    QCOMPARE(AsList(loaded), AsList(texts));
    // Saving what was loaded gives the same bytes again, so repeated loads and saves do not alter
    // a file.
    QCOMPARE(FormatMonthFile(loaded), saved);
}

QTEST_GUILESS_MAIN(TestMonthFileFormat)
#include "tst_monthfileformat.moc"
