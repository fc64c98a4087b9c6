// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/MonthFolder.h"
#include "core/Today.h"
#include "support/FileContents.h"

// Checks how month files are told by their names, listed, put in order and read. A name runs year
// and month together without a separator, so it can have more than one reading:
// ReadingsOfMonthFileName returns them all, and ForEachMonthFileInMonthOrder passes on one,
// depending on today's year. The tests that touch the disk build a temporary folder and hand it
// over as bytes, because folder names need not be valid UTF-8. The fixed date is shared state, so
// the test that sets it also clears it.
Q_DECLARE_METATYPE(std::vector<MonthReading>)

namespace {

// Joins the readings into one string such as "2001-1 200-11", so a row checks their values and
// their order at once; no reading gives an empty string.
QString Readings(const std::vector<MonthReading>& readings) {
    QStringList parts;
    for (const MonthReading& reading : readings) {
        parts += QStringLiteral("%1-%2").arg(reading.year).arg(reading.month);
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

class MonthFolderTest : public QObject {
    Q_OBJECT

  private slots:
    void readsNamesAsTheWindowWritesThem_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("readings");
        QTest::newRow("May 2006") << QByteArray("FNo20065") << "2006-5";
        // The digits could also split into 20061 and 2, but a year has at most four digits, so one
        // reading remains.
        QTest::newRow("December 2006 is no month 2 of 20061")
            << QByteArray("FNo200612") << "2006-12";
        // Both splits hold, 2001 with 1 and 200 with 11, and the one with the longer year comes
        // first.
        QTest::newRow("January 2001 or November 200") << QByteArray("FNo20011") << "2001-1 200-11";
        // A lone 0 counts as a year, although a longer year may not begin with 0.
        QTest::newRow("year 0") << QByteArray("FNo03") << "0-3";
        // 110 splits into 1 with 10 or 11 with 0, and the second is dropped.
        QTest::newRow("October of year 1 or nothing: month 0 has no days")
            << QByteArray("FNo110") << "1-10";
        QTest::newRow("month 0") << QByteArray("FNo20060") << "";
        QTest::newRow("month 13 of 2006 or month 3 of 20061") << QByteArray("FNo200613") << "";
        QTest::newRow("a leading zero is no year the window writes")
            << QByteArray("FNo020065") << "";
        // 12345 with 1 has too long a year, and 1234 with 51 has no such month.
        QTest::newRow("five-digit year") << QByteArray("FNo123451") << "";
        QTest::newRow("negative year") << QByteArray("FNo-20065") << "";
        QTest::newRow("no digits") << QByteArray("FNo") << "";
        QTest::newRow("one digit, no year") << QByteArray("FNo5") << "";
        QTest::newRow("suffix") << QByteArray("FNo20065.bak") << "";
        QTest::newRow("another file") << QByteArray("listbox.txt") << "";
    }
    void readsNamesAsTheWindowWritesThem() {
        QFETCH(QByteArray, name);
        QFETCH(QString, readings);
        QCOMPARE(Readings(ReadingsOfMonthFileName(name)), readings);
    }

    void joinsFolderAndName_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("no folder is the working folder") << QByteArray() << QByteArray("FNo20065");
        QTest::newRow("dot is the working folder") << QByteArray(".") << QByteArray("FNo20065");
        QTest::newRow("a folder gets a slash") << QByteArray("data") << QByteArray("data/FNo20065");
        QTest::newRow("a folder ending in a slash gets none")
            << QByteArray("/data/") << QByteArray("/data/FNo20065");
        QTest::newRow("the root") << QByteArray("/") << QByteArray("/FNo20065");
        // The second byte is 0x5c, a backslash in ASCII. Here it is half of a character and must
        // not be taken for a separator or an escape.
        QTest::newRow("Shift-JIS bytes stay as they are")
            << QByteArray("\x97\x5c\x92\xe8") << QByteArray("\x97\x5c\x92\xe8/FNo20065");
    }
    void joinsFolderAndName() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, path);
        QCOMPARE(PathInFolder(folder, "FNo20065"), path);
    }

    void listsOnlyMonthFilesSortedByName() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // FNo20060 would be month 0 and FNo20064.tmp carries a suffix, so neither has a reading
        // and both must stay out, like setini.
        for (const char* name : {"FNo20065", "FNo20011", "setini", "FNo20060", "FNo20064.tmp"}) {
            WriteFile(dir.filePath(QString::fromLatin1(name)), "x\r\n");
        }
        // The name is a valid month name, so only the entry's type can keep this folder out of the
        // list.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FNo20066")));
        // A link to a regular file does count, under the link's own name.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("FNo20065")),
                            dir.filePath(QStringLiteral("FNo20067"))));
        // Links to a folder and to nothing, and a FIFO, are no month files either.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("FNo20066")),
                            dir.filePath(QStringLiteral("FNo20068"))));
        // FNo20051 is never created, so this link leads nowhere.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("FNo20051")),
                            dir.filePath(QStringLiteral("FNo20069"))));
        // Opening a FIFO for reading can block until a writer comes, so it has to be left out by
        // its type and not by trying to read it.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("FNo200610"))).constData(),
                          0600),
                 0);
        QByteArrayList names;
        for (const MonthFileEntry& entry : ListMonthFiles(QFile::encodeName(dir.path()))) {
            names += entry.name;
        }
        QCOMPARE(names, QByteArrayList({"FNo20011", "FNo20065", "FNo20067"}));
    }

    void visitsMonthFilesInMonthOrder_data() {
        QTest::addColumn<int>("todayYear");
        QTest::addColumn<QStringList>("visited");
        // FNo20011 may be 2001-1 or 200-11, and from 2006 the year 2001 is the nearer one.
        // FNo99912 may be 999-12 or 9991-2, where 999 is nearer. The order follows the chosen
        // reading, not the name.
        QTest::newRow("in 2006, 20011 is January 2001 and 99912 December 999")
            << 2006
            << QStringList({"FNo03 0-3", "FNo2001 200-1", "FNo99912 999-12", "FNo20011 2001-1",
                            "FNo20012 2001-2", "FNo20065 2006-5", "FNo20067 2006-7"});
        // From 201 the year 200 is one year away and 2001 is 1800, so FNo20011 and FNo20012 become
        // November and December 200 and move ahead of 999-12.
        QTest::newRow("in 201, 20011 is November 200")
            << 201
            << QStringList({"FNo03 0-3", "FNo2001 200-1", "FNo20011 200-11", "FNo20012 200-12",
                            "FNo99912 999-12", "FNo20065 2006-5", "FNo20067 2006-7"});
    }
    void visitsMonthFilesInMonthOrder() {
        QFETCH(int, todayYear);
        QFETCH(QStringList, visited);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"FNo20065", "FNo20011", "FNo20012", "FNo2001", "FNo03", "FNo99912",
                                 "FNo020065", "FNo200613", "FNo20064.tmp", "setini"}) {
            WriteFile(dir.filePath(QString::fromLatin1(name)), "x\r\n");
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FNo20066")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("FNo20065")),
                            dir.filePath(QStringLiteral("FNo20067"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("FNo20051")),
                            dir.filePath(QStringLiteral("FNo20069"))));
        // Only the year matters to the expected order; it settles the names that have two
        // readings.
        SetFixedLocalDate(LocalDate{todayYear, 1, 1});
        const QByteArray folder = QFile::encodeName(dir.path());
        QStringList got;
        const bool wentThrough = ForEachMonthFileInMonthOrder(
            folder, [&](const MonthFileEntry& entry, const MonthReading& taken) {
                got += QStringLiteral("%1 %2-%3")
                           .arg(QString::fromLatin1(entry.name))
                           .arg(taken.year)
                           .arg(taken.month);
                // True asks for the next file; a false return ends the walk.
                return true;
            });
        int calls = 0;
        // The second call returns false, so the walk must end there and report false itself, with
        // later files never visited.
        const bool stopped = !ForEachMonthFileInMonthOrder(
            folder, [&](const MonthFileEntry&, const MonthReading&) { return ++calls < 2; });
        // Cleared before the checks, because a failing QCOMPARE or QVERIFY returns at once and
        // would leave the fixed date to the tests after this one.
        SetFixedLocalDate(std::nullopt);
        QVERIFY(wentThrough);
        QCOMPARE(got, visited);
        QVERIFY(stopped);
        QCOMPARE(calls, 2);
    }

    void listsFolderNamedInShiftJis() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // 予定 in Shift-JIS, which is no valid UTF-8.
        const QByteArray folder = QFile::encodeName(dir.path()) + "/\x97\x5c\x92\xe8";
        // The folder is made with the C call on raw bytes, since a QString path would not carry
        // these bytes through unchanged.
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        const QByteArray path = folder + "/FNo20065";
        FILE* stream = std::fopen(path.constData(), "wb");
        QVERIFY(stream != nullptr);
        std::fputs("dentist\r\n", stream);
        std::fclose(stream);
        const std::vector<MonthFileEntry> entries = ListMonthFiles(folder);
        // A failure returns here, which keeps entries.front() below from being called on an empty
        // list.
        QCOMPARE(entries.size(), std::size_t{1});
        const MonthFileTexts month = ReadMonthFileTexts(folder, entries.front().name);
        QCOMPARE(month.status, MonthTextsStatus::Read);
        QCOMPARE(month.texts[0], QByteArray("dentist"));
        QVERIFY(month.modified.isValid());
    }

    void readsTextsOrSaysWhyNot() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        // The empty middle line must keep its place, so that "c" lands at index 2, and the last
        // line counts although no line end follows it.
        WriteFile(dir.filePath(QStringLiteral("FNo20065")), "a\r\n\r\nc");
        const MonthFileTexts month = ReadMonthFileTexts(folder, "FNo20065");
        QCOMPARE(month.status, MonthTextsStatus::Read);
        QCOMPARE(month.texts[0], QByteArray("a"));
        QCOMPARE(month.texts[1], QByteArray());
        QCOMPARE(month.texts[2], QByteArray("c"));

        QCOMPARE(ReadMonthFileTexts(folder, "FNo20066").status, MonthTextsStatus::Unreadable);

        QFile large(dir.filePath(QStringLiteral("FNo20067")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // One byte past the limit is enough for the file to be refused.
        QVERIFY(large.resize(kDataFileSizeLimit + 1));  // sparse: no disk space used
        large.close();
        QCOMPARE(ReadMonthFileTexts(folder, "FNo20067").status, MonthTextsStatus::TooLarge);
    }
};

QTEST_GUILESS_MAIN(MonthFolderTest)
#include "tst_monthfolder.moc"
