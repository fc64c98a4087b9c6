// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/MonthFolder.h"
#include "core/ScheduleSearchFile.h"
#include "support/FileContents.h"

// The search reads a month file whole, in one go, and must find the cell texts the window's
// reading finds (ReadMonthFileTexts).
class SearchFileTest : public QObject {
    Q_OBJECT
  private slots:
    void cellsAreThoseTheWindowReads_data();
    void cellsAreThoseTheWindowReads();
    void aBufferLeftFromALargerFileIsNotRead();
    void aFileAboveTheLimitIsNotRead();
    void aFifoIsNotRead();
};

namespace {

// Turns the name into the bytes the file system uses, the form in which Read and mkfifo take a
// path.
QByteArray Path(const QTemporaryDir& dir, const char* name) {
    return QFile::encodeName(dir.filePath(QLatin1String(name)));
}

}  // namespace

void SearchFileTest::cellsAreThoseTheWindowReads_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("CR LF line ends") << QByteArray("a\r\nb\r\n\r\nd\r\n");
    QTest::newRow("LF line ends") << QByteArray("a\nb\n\nd\n");
    // Only the CR directly before an LF belongs to the line end, so the texts are "a\rb" and
    // "c\r".
    QTest::newRow("a CR inside a line stays") << QByteArray("a\rb\r\nc\r\r\n");
    QTest::newRow("a last line without a line end") << QByteArray("a\r\nlast");
    QTest::newRow("a CR at the very end without LF") << QByteArray("a\r\nlast\r");
    // The length is given because a plain literal would stop at the NUL. The 11 bytes are the ten
    // written ones and the literal's closing NUL, so a lone NUL follows the last LF.
    QTest::newRow("a NUL ends the text") << QByteArray("ab\0cd\r\nx\r\n", 11);
    QTest::newRow("more lines than cells") << QByteArray("x\r\n").repeated(50);
    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("line ends only") << QByteArray("\n\n\n");
    QTest::newRow("a long line") << QByteArray(200000, 'x') + "\r\nnext\r\n";
}

void SearchFileTest::cellsAreThoseTheWindowReads() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("FNo20065")), contents);
    const MonthFileTexts window = ReadMonthFileTexts(QFile::encodeName(dir.path()), "FNo20065");
    // Checked before the texts, so that two readers that both failed cannot agree on empty cells.
    QCOMPARE(window.status, MonthTextsStatus::Read);
    ScheduleSearchFile file;
    QCOMPARE(file.Read(Path(dir, "FNo20065")), MonthTextsStatus::Read);
    // Goes through the whole grid, so cells past the file's last line are compared too.
    for (int cell = 0; cell < kGridCells; ++cell) {
        QCOMPARE(file.Text(cell).toByteArray(), window.texts[static_cast<std::size_t>(cell)]);
    }
}

// One object reads a file of 37 × 11 = 407 bytes and then one of 4. If the old bytes still
// counted, they would follow the new ones and cell 1 would read "b text", the rest of "long text"
// after its first four bytes.
void SearchFileTest::aBufferLeftFromALargerFileIsNotRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("FNo20065")), QByteArray("long text\r\n").repeated(37));
    WriteFile(dir.filePath(QStringLiteral("FNo20066")), QByteArray("a\r\nb"));
    ScheduleSearchFile file;
    QCOMPARE(file.Read(Path(dir, "FNo20065")), MonthTextsStatus::Read);
    QCOMPARE(file.Read(Path(dir, "FNo20066")), MonthTextsStatus::Read);
    QCOMPARE(file.Text(0), QByteArrayView("a"));
    QCOMPARE(file.Text(1), QByteArrayView("b"));
    // The second file has two lines, so from cell 2 on there must be nothing, though the first
    // file had text there.
    QVERIFY(file.Text(2).isEmpty());
    QVERIFY(file.Text(kGridCells - 1).isEmpty());
}

void SearchFileTest::aFileAboveTheLimitIsNotRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile large(dir.filePath(QStringLiteral("FNo20065")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // The size alone decides here; the file is stretched to one byte above the limit without any
    // text being written.
    QVERIFY(large.resize(kDataFileSizeLimit + 1));
    large.close();
    ScheduleSearchFile file;
    QCOMPARE(file.Read(Path(dir, "FNo20065")), MonthTextsStatus::TooLarge);
    // After a refused read a cell gives an empty text, so a caller that asks anyway gets no match.
    QVERIFY(file.Text(0).isEmpty());
}

void SearchFileTest::aFifoIsNotRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // reader that does not guard against this hangs the test.
    QCOMPARE(::mkfifo(Path(dir, "FNo20065").constData(), 0600), 0);
    ScheduleSearchFile file;
    QCOMPARE(file.Read(Path(dir, "FNo20065")), MonthTextsStatus::Unreadable);
    // No FNo20066 was made: a missing file gives the same status as one that is not a regular
    // file.
    QCOMPARE(file.Read(Path(dir, "FNo20066")), MonthTextsStatus::Unreadable);
}

QTEST_GUILESS_MAIN(SearchFileTest)
#include "tst_searchfile.moc"
