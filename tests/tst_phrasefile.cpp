// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "support/TestEnvironment.h"

namespace {

// The raw bytes of every slot, zero padding included, so that a failed comparison shows them.
QByteArrayList SlotBytes(const PhraseTable& table) {
    QByteArrayList bytes;
    for (const auto& slot : table) {
        bytes += QByteArray(slot.data(), slot.size());
    }
    return bytes;
}

// The slots a read should give: the pieces given, each padded with zeros, then empty slots.
QByteArrayList Slots(const QByteArrayList& pieces) {
    QByteArrayList bytes;
    for (const QByteArray& piece : pieces) {
        // Padding makes the expectation as long as the slot: "first\n" is six bytes followed by
        // kPhraseSlotSize - 6 zeros. A piece longer than a slot would get no padding and fail the
        // comparison by its length.
        bytes += piece + QByteArray(kPhraseSlotSize - piece.size(), '\0');
    }
    // Fills short lists only. A list that already has more than kPhraseSlots entries is not cut
    // here, so a caller expecting an overfull file must trim its pieces first.
    while (bytes.size() < kPhraseSlots) {
        bytes += QByteArray(kPhraseSlotSize, '\0');
    }
    return bytes;
}

// The list items of the pieces: each without its final line feed.
QByteArrayList Items(QByteArrayList pieces) {
    // The parameter is a copy, so the references change that copy and the caller's pieces keep
    // their line feeds.
    for (QByteArray& piece : pieces) {
        // At most one line feed goes: "\n" becomes an empty item, and a 49-byte piece whose line
        // feed went to the next slot stays as it is.
        if (piece.endsWith('\n')) {
            piece.chop(1);
        }
    }
    return pieces;
}

QByteArray Lines(int first, int last) {
    QByteArray contents;
    for (int line = first; line <= last; ++line) {
        contents += "line " + QByteArray::number(line) + "\r\n";
    }
    return contents;
}

// The table pieces that belong to Lines over the same range: the CR is gone and the line feed
// stays. Each line is far shorter than 49 bytes, so one line is one piece; change both functions
// together.
QByteArrayList LinePieces(int first, int last) {
    QByteArrayList pieces;
    for (int line = first; line <= last; ++line) {
        pieces += "line " + QByteArray::number(line) + "\n";
    }
    return pieces;
}

// Thirty full-width characters: 60 bytes, so that the 49th byte is a lead byte.
QByteArray FullWidthLine() {
    // The first 24 characters take 48 bytes, so a cut after 49 bytes falls between the two bytes
    // of の, the 25th.
    return mb(u8"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
}

// The type and permission bits of the name itself, links not followed; 0 when it is missing.
mode_t LinkMode(const char* name) {
    struct stat status {};
    // An existing name has file type bits in st_mode, so a result of 0 cannot be mistaken for a
    // file without permissions.
    return ::lstat(name, &status) == 0 ? status.st_mode : 0;
}

// One opening of the input dialog, as its phrase buttons change the list and the file: the list
// starts from the table and the blank item, each item beside its source; an add appends its line
// (unless the file could not be opened for it), a removal deletes the first item with the text
// (none when no item has it) and takes that item's line out of the file.
class Opening {
  public:
    // Reads the global table, so LoadPhraseTable must have run before. The two lists run in
    // parallel: the source at an index belongs to the item at the same index, and each later
    // change has to touch both.
    Opening()
        : m_items(PhraseListItems(g_phraseTable) << QByteArray()),
          m_sources(PhraseListSources(g_phraseTable, g_phraseSources)) {
        // The blank item needs an entry too, or the source of a phrase added later would sit one
        // place before its item.
        m_sources.emplace_back();
    }

    void Add(const QByteArray& text, bool appended) {
        m_items += text;
        if (appended) {
            // The returned source is what lets a later Remove in the same opening find the line
            // just written, which the table read at start-up does not hold.
            const std::optional<PhraseSource> source = AppendPhrase(text);
            QVERIFY(source);
            m_sources.push_back(*source);
        } else {
            // A default source stands for no line in the file. Removing such an item must succeed
            // and leave the file as it is, even if the same text stands there.
            m_sources.emplace_back();
        }
    }

    bool Remove(const QByteArray& text) {
        // The first match wins, so of two equal texts the one higher in the list goes. The index
        // is taken once and serves both lists.
        const qsizetype index = m_items.indexOf(text);
        // Stays at its default when no item matches. RemovePhrase is called all the same, since
        // typed text that selects nothing also has to pass through it without changing the file.
        PhraseSource source;
        if (index >= 0) {
            m_items.removeAt(index);
            // The source is copied before its entry is erased, because RemovePhrase needs it
            // afterwards.
            source = m_sources[index];
            m_sources.erase(m_sources.begin() + index);
        }
        return RemovePhrase(source);
    }

  private:
    QByteArrayList m_items;
    std::vector<PhraseSource> m_sources;
};

// A file in memory, read in blocks as a file is, that counts how often it is asked for bytes.
class CountingDevice : public QIODevice {
  public:
    explicit CountingDevice(const QByteArray& bytes) : m_bytes(bytes) {}
    // QIODevice does not seek on a sequential device, so the bytes are taken strictly in order and
    // m_at alone is enough to tell the position.
    bool isSequential() const override { return true; }
    int reads = 0;

  protected:
    qint64 readData(char* data, qint64 size) override {
        // Counts calls that deliver nothing as well, so a reader that keeps asking after the end
        // is caught.
        ++reads;
        // Limits the copy to what is left. With 10 bytes held, m_at at 8 and a size of 100, two
        // bytes are copied; the next call copies none and returns 0.
        const qint64 count = std::min(size, static_cast<qint64>(m_bytes.size() - m_at));
        std::copy_n(m_bytes.constData() + m_at, count, data);
        m_at += count;
        return count;
    }
    // QIODevice declares this pure virtual, so it must exist; -1 reports that writing fails.
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray m_bytes;
    // Offset of the next byte to hand out, from 0 up to m_bytes.size().
    qsizetype m_at = 0;
};

}  // namespace

// Qt Test runs the private slots as tests in the order declared, and a slot ending in _data
// supplies the rows for the slot of the same name. Each test creates its TestEnvironment before it
// touches a file, because the phrase file and its helpers are reached by bare names in the current
// folder.
class TestPhraseFile : public QObject {
    Q_OBJECT

  private slots:
    void loadsTheTable_data();
    void loadsTheTable();
    void createsAMissingFile();
    void neverOpensWhatIsNoRegularFile_data();
    void neverOpensWhatIsNoRegularFile();
    void cutCharacterKeepsItsBytes();
    void hugeLineIsReadOnlyAsFarAsTheSlotsTake();
    void appendAddsOneWholeLine_data();
    void appendAddsOneWholeLine();
    void failedAppendChangesNothing_data();
    void failedAppendChangesNothing();
    void removalKeepsTheFileWhole_data();
    void removalKeepsTheFileWhole();
    void failedRewriteChangesNothing_data();
    void failedRewriteChangesNothing();
    void removalOfALineChangedSinceStartUp_data();
    void removalOfALineChangedSinceStartUp();
};

// Each row gives the file, the pieces its slots hold with their line feeds, and the texts the list
// shows. The last two differ where a line feed is dropped or a NUL byte ends the text early.
void TestPhraseFile::loadsTheTable_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArrayList>("items");

    // Lengths on both sides of the limit: 48 bytes and a line feed make 49 and fit one slot, while
    // 49 bytes leave the line feed for the next.
    const QByteArray line48(48, 'a');
    const QByteArray line49(49, 'b');
    const QByteArray fullWidth = FullWidthLine();

    QTest::newRow("an empty file leaves every slot empty")
        << QByteArray() << QByteArrayList() << QByteArrayList();
    QTest::newRow("three lines fill three slots in file order")
        << QByteArray("first\r\nsecond\r\nthird\r\n")
        << QByteArrayList{"first\n", "second\n", "third\n"}
        << QByteArrayList{"first", "second", "third"};
    QTest::newRow("a lone line feed ends a line as CR LF does")
        << QByteArray("one\ntwo\r\nthree\n") << QByteArrayList{"one\n", "two\n", "three\n"}
        << QByteArrayList{"one", "two", "three"};
    // Only the CR directly before a line feed belongs to the line end: "c\r\r\n" becomes "c\r\n".
    // The final "d\r" has no line feed, so its CR stays too.
    QTest::newRow("a lone CR stays a byte of the line")
        << QByteArray("a\rb\r\nc\r\r\nd\r") << QByteArrayList{"a\rb\n", "c\r\n", "d\r"}
        << QByteArrayList{"a\rb", "c\r", "d\r"};
    QTest::newRow("a last line without line end is taken whole")
        << QByteArray("one\r\ntwo") << QByteArrayList{"one\n", "two"}
        << QByteArrayList{"one", "two"};
    QTest::newRow("an empty line is a slot holding only a line feed")
        << QByteArray("one\r\n\r\ntwo\r\n") << QByteArrayList{"one\n", "\n", "two\n"}
        << QByteArrayList{"one", "", "two"};
    QTest::newRow("48 bytes and CR LF fit one slot")
        << line48 + "\r\n"
        << QByteArrayList{line48 + "\n"} << QByteArrayList{line48};
    // One line yields two items here, the second one empty, since a slot holding just a line feed
    // is still listed.
    QTest::newRow("49 bytes fill a slot and the line feed takes the next")
        << line49 + "\r\nnext\r\n"
        << QByteArrayList{line49, "\n", "next\n"} << QByteArrayList{line49, "", "next"};
    // 60 bytes and a line feed are 61, split as 49 and 12; the line feed is the twelfth byte of
    // the second slot.
    QTest::newRow("60 bytes of full-width text give slots of 49 and 11 bytes")
        << fullWidth + "\r\n"
        << QByteArrayList{fullWidth.left(49), fullWidth.mid(49) + "\n"}
        << QByteArrayList{fullWidth.left(49), fullWidth.mid(49)};
    // The length 13 has to be given, since a plain literal would end at the NUL byte: seven bytes
    // for the first line and six for "next\r\n". The slot keeps "cd", but the item ends at "ab".
    QTest::newRow("a NUL byte ends the slot's text but the piece is read through")
        << QByteArray("ab\0cd\r\nnext\r\n", 13)
        << QByteArrayList{QByteArray("ab\0cd\n", 6), "next\n"} << QByteArrayList{"ab", "next"};
    QTest::newRow("120 lines fill only the 100 slots")
        << Lines(1, 120) << LinePieces(1, 100) << Items(LinePieces(1, 100));

    QByteArray longLines;
    QByteArrayList longPieces;
    for (int line = 0; line < 60; ++line) {
        // The number stands at the right end and so falls into the second piece. All the first
        // pieces are 49 equal bytes; the second ones tell the lines apart.
        const QByteArray text = QByteArray::number(line).rightJustified(60, 'x');
        longLines += text + "\r\n";
        longPieces << text.left(49) << text.mid(49) + "\n";
    }
    longPieces = longPieces.mid(0, kPhraseSlots);
    QTest::newRow("120 pieces of 60 long lines fill only the 100 slots")
        << longLines << longPieces << Items(longPieces);
}

void TestPhraseFile::loadsTheTable() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, items);
    TestEnvironment env;
    env.WriteFile(kPhraseFileName, file);

    LoadPhraseTable();

    QCOMPARE(SlotBytes(g_phraseTable), Slots(pieces));
    QCOMPARE(PhraseListItems(g_phraseTable), items);
    // Loading must leave the file's bytes alone, with its mixed line ends and a missing last one.
    QCOMPARE(env.ReadFile(kPhraseFileName), file);

    // The file is read in blocks and its end is met once: the slots after the end are left empty
    // without asking the file again (one system call each), so a read asks a few times at most.
    CountingDevice device(file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // Starts zeroed, so a slot that the read does not touch compares as empty.
    PhraseTable table{};
    ReadPhraseTable(device, table);
    QCOMPARE(SlotBytes(table), Slots(pieces));
    // A read that asked again for each slot would reach about kPhraseSlots calls on an empty file,
    // far above this bound.
    QVERIFY2(device.reads <= 6, QByteArray::number(device.reads));
}

void TestPhraseFile::createsAMissingFile() {
    TestEnvironment env;

    LoadPhraseTable();

    // Comparing the whole list of files also shows that nothing else, such as a temporary file, is
    // left in the folder.
    QCOMPARE(env.Files(), QStringList{kPhraseFileName});
    QCOMPARE(env.ReadFile(kPhraseFileName), QByteArray());
    QCOMPARE(SlotBytes(g_phraseTable), Slots({}));
}

void TestPhraseFile::neverOpensWhatIsNoRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a FIFO") << "link to fifo";
    QTest::newRow("a link to a device") << "link to device";
}

// A FIFO opened for reading would block the start-up until a writer came.
void TestPhraseFile::neverOpensWhatIsNoRegularFile() {
    QFETCH(QString, kind);
    TestEnvironment env;
    // Made for every kind, so the link has a target and the name exists for the last check. The
    // "fifo" kind renames it to the phrase file's name.
    QVERIFY(::mkfifo("fifo", 0600) == 0);
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(kPhraseFileName));
    } else if (kind == "fifo") {
        QVERIFY(QFile::rename("fifo", kPhraseFileName));
    } else {
        // The first argument is the target and the second the new link's name. The relative target
        // "fifo" resolves in the link's own folder.
        QVERIFY(QFile::link(kind == "link to fifo" ? "fifo" : "/dev/null", kPhraseFileName));
    }
    // Taken once the set-up is done. As links are not followed, a link that was replaced by a
    // regular file would show as a changed type.
    const mode_t before = LinkMode(kPhraseFileName);

    LoadPhraseTable();

    QCOMPARE(SlotBytes(g_phraseTable), Slots({}));
    QCOMPARE(LinkMode(kPhraseFileName), before);
    // For the links this checks the target as well. In the "fifo" kind that name is gone after the
    // rename, and the comparison above has already covered it.
    QVERIFY(kind == "fifo" || S_ISFIFO(LinkMode("fifo")));
}

// The table and the list carry the bytes of a cut character unchanged, and a removal writes
// the two pieces back as the one line they came from, the character whole again.
void TestPhraseFile::cutCharacterKeepsItsBytes() {
    TestEnvironment env;
    const QByteArray fullWidth = FullWidthLine();
    env.WriteFile(kPhraseFileName, fullWidth + "\r\nother\r\n");
    LoadPhraseTable();

    const QByteArrayList items = PhraseListItems(g_phraseTable);
    // The long line gives items of 49 and 11 bytes, and "other" is the third.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0] + items[1], fullWidth);

    Opening opening;
    QVERIFY(opening.Remove("other"));
    QCOMPARE(env.ReadFile(kPhraseFileName), fullWidth + "\r\n");
}

// Only the first 100 × 49 bytes matter; a line that runs on far beyond them is not read.
void TestPhraseFile::hugeLineIsReadOnlyAsFarAsTheSlotsTake() {
    TestEnvironment env;
    // 10000 bytes, more than the 4900 the slots take, so no NUL byte from the hole can reach the
    // table.
    const QByteArray start = QByteArray("0123456789").repeated(1000);
    {
        // The block closes the file, which writes out buffered bytes, before it is opened again
        // for reading.
        QFile file(kPhraseFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(start), start.size());
        // The rest, up to the largest file that is still loaded, is a hole of NUL bytes, which
        // takes no time to make.
        QVERIFY(file.resize(kDataFileSizeLimit));
    }
    QByteArrayList pieces;
    for (int slot = 0; slot < kPhraseSlots; ++slot) {
        // No line feed occurs, so each slot is a full 49 bytes; slot 99 takes bytes 4851 to 4899.
        pieces += start.mid(slot * 49, 49);
    }

    QFile file(kPhraseFileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    PhraseTable table{};
    ReadPhraseTable(file, table);
    QCOMPARE(SlotBytes(table), Slots(pieces));
    // pos() counts the bytes handed to the reader, not those QFile has buffered ahead, so 4900
    // means that nothing past the last slot was consumed.
    QCOMPARE(file.pos(), qint64{kPhraseSlots * 49});

    // The same contents through the start-up path: a file of exactly kDataFileSizeLimit bytes must
    // still load.
    LoadPhraseTable();
    QCOMPARE(SlotBytes(g_phraseTable), Slots(pieces));
}

void TestPhraseFile::appendAddsOneWholeLine_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray line60 = QByteArray("0123456789").repeated(6);
    QTest::newRow("a missing file is created with the line")
        << QByteArray() << QByteArray("A") << QByteArray("A\r\n");
    QTest::newRow("the line goes after a last line end")
        << QByteArray("x\r\n") << QByteArray("A") << QByteArray("x\r\nA\r\n");
    QTest::newRow("a lone line feed ends the last line as well")
        << QByteArray("x\n") << QByteArray("A") << QByteArray("x\nA\r\n");
    QTest::newRow("a last line without line end is ended first")
        << QByteArray("x") << QByteArray("A") << QByteArray("x\r\nA\r\n");
    // The CR is a byte of the phrase, so a full CR LF follows it. A line feed alone would turn
    // that CR into part of the line end.
    QTest::newRow("a last line ending in a lone CR is ended first")
        << QByteArray("x\r") << QByteArray("A") << QByteArray("x\r\r\nA\r\n");
    QTest::newRow("blanks are written unchanged")
        << QByteArray("x\r\n") << QByteArray("  A  ") << QByteArray("x\r\n  A  \r\n");
    // Cutting into 49-byte pieces belongs to reading; the append writes the 60 bytes unbroken.
    QTest::newRow("a phrase longer than a slot is one line")
        << QByteArray() << line60 << line60 + "\r\n";
}

void TestPhraseFile::appendAddsOneWholeLine() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    TestEnvironment env;
    // An empty value means that no file is made at all, so these rows test the creation and not an
    // append to an empty file.
    if (!file.isEmpty()) {
        env.WriteFile(kPhraseFileName, file);
    }

    QVERIFY(AppendPhrase(text));

    QCOMPARE(env.ReadFile(kPhraseFileName), expected);
}

void TestPhraseFile::failedAppendChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a file that may be written but not read") << "write-only";
}

// A file the program cannot read is not appended to either: it would not know where the last
// line ends.
void TestPhraseFile::failedAppendChangesNothing() {
    QFETCH(QString, kind);
    TestEnvironment env;
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(kPhraseFileName));
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(kPhraseFileName, 0600) == 0);
    } else {
        env.WriteFile(kPhraseFileName, "A\r\nB");
        QVERIFY(::chmod(kPhraseFileName, 0200) == 0);
        // Permission bits do not stop a user such as root from reading, and then the append would
        // rightly succeed, so the row cannot be tested.
        if (::access(kPhraseFileName, R_OK) == 0) {
            QSKIP("this user reads files whatever their permission bits");
        }
    }
    // Read after the chmod, so for the write-only file it also shows that the append did not
    // change the permissions.
    const mode_t before = LinkMode(kPhraseFileName);

    QVERIFY(!AppendPhrase("C"));

    QCOMPARE(LinkMode(kPhraseFileName), before);
    if (kind == "write-only") {
        // ReadFile needs read permission, so the mode is restored here, after the comparison above
        // has seen it unchanged.
        QVERIFY(::chmod(kPhraseFileName, 0600) == 0);
        QCOMPARE(env.ReadFile(kPhraseFileName), QByteArray("A\r\nB"));
    }
}

void TestPhraseFile::removalKeepsTheFileWhole_data() {
    // Each opening is a list of actions: "+text" adds the text, "~text" adds it to the list only
    // (the file could not be opened for the add), "-text" removes it.
    QTest::addColumn<QByteArray>("file");
    // The outer list holds the openings of the dialog in one run of the program, the inner ones
    // the actions in each.
    QTest::addColumn<QList<QByteArrayList>>("openings");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("an add of one opening survives a removal in the next")
        << QByteArray("A\r\nB\r\n") << QList<QByteArrayList>{{"+C"}, {"-A"}}
        << QByteArray("B\r\nC\r\n");
    QTest::newRow("adds of several earlier openings survive in the order added")
        << QByteArray("A\r\n") << QList<QByteArrayList>{{"+C"}, {"+D", "+E"}, {"-A"}}
        << QByteArray("C\r\nD\r\nE\r\n");
    QTest::newRow("lines beyond the table survive a removal")
        << Lines(1, 120) << QList<QByteArrayList>{{"-line 5"}} << Lines(1, 4) + Lines(6, 120);
    QTest::newRow("removing one of two equal phrases keeps the other")
        << QByteArray("A\r\nB\r\nA\r\n") << QList<QByteArrayList>{{"-A"}}
        << QByteArray("B\r\nA\r\n");
    QTest::newRow("a copy beyond the table survives the removal of the listed copy")
        << QByteArray("A\r\n") + Lines(2, 100) + "A\r\n"
        << QList<QByteArrayList>{{"-A"}} << Lines(2, 100) + "A\r\n";
    // The second opening lists the table again, with both copies of "A", and its first match is
    // the one already removed. The other copy's line must not go in its place.
    QTest::newRow("removing the same listed copy in two openings takes only that copy")
        << QByteArray("A\r\nA\r\nB\r\n") << QList<QByteArrayList>{{"-A"}, {"-A"}}
        << QByteArray("A\r\nB\r\n");
    QTest::newRow("empty lines stay with their line ends")
        << QByteArray("A\r\n\r\nB\r\n\n") << QList<QByteArrayList>{{"-A"}}
        << QByteArray("\r\nB\r\n\n");
    QTest::newRow("a phrase removed in an earlier opening is not written again")
        << QByteArray("A\r\nB\r\nC\r\n") << QList<QByteArrayList>{{"-A"}, {"-B"}}
        << QByteArray("C\r\n");
    QTest::newRow("an add and a removal of another in the same opening keep the add once")
        << QByteArray("A\r\nB\r\n") << QList<QByteArrayList>{{"+C", "-A"}}
        << QByteArray("B\r\nC\r\n");
    QTest::newRow("two removals in one opening after an add keep the add once")
        << QByteArray("A\r\nB\r\nC\r\n") << QList<QByteArrayList>{{"+D", "-A", "-B"}}
        << QByteArray("C\r\nD\r\n");
    // The second opening removes nothing; it would show if a later removal wrote "C" back.
    QTest::newRow("a phrase added and removed in the same opening is gone")
        << QByteArray("A\r\n") << QList<QByteArrayList>{{"+C", "-C"}, {"-Z"}}
        << QByteArray("A\r\n");
    // The first match is the listed "A", so its line goes and the appended one stays.
    QTest::newRow("a listed phrase added again and removed once stays once")
        << QByteArray("A\r\n") << QList<QByteArrayList>{{"+A", "-A"}} << QByteArray("A\r\n");
    QTest::newRow("a phrase added again after its removal survives later removals")
        << QByteArray("A\r\nB\r\nC\r\n") << QList<QByteArrayList>{{"-A"}, {"+A"}, {"-B"}}
        << QByteArray("C\r\nA\r\n");
    // "C" was never written, so its item has no source, and removing it leaves the file as "-A"
    // made it.
    QTest::newRow("a phrase whose add could not be written stays out of the file")
        << QByteArray("A\r\nB\r\n") << QList<QByteArrayList>{{"~C", "-A", "-C"}}
        << QByteArray("B\r\n");
    QTest::newRow("typed text that selects no item removes nothing")
        << QByteArray("A\r\nB") << QList<QByteArrayList>{{"-Z"}} << QByteArray("A\r\nB");
    QTest::newRow("an empty file stays empty")
        << QByteArray() << QList<QByteArrayList>{{"-Z"}} << QByteArray();
    QTest::newRow("lines ended by a lone line feed keep it")
        << QByteArray("A\nB\nC") << QList<QByteArrayList>{{"-B"}} << QByteArray("A\nC");
    QTest::newRow("a last line without line end can be removed")
        << QByteArray("A\nB\nC") << QList<QByteArrayList>{{"-C"}} << QByteArray("A\nB\n");
    QTest::newRow("a lone CR stays in the phrase")
        << QByteArray("A\r\r\nB\r\n") << QList<QByteArrayList>{{"-B"}} << QByteArray("A\r\r\n");

    const QByteArray line60 = QByteArray("0123456789").repeated(6);
    // 98 bytes are exactly two pieces, so the line feed takes a third slot and lists as an empty
    // item. The 120 bytes below give pieces of 49, 49 and 22.
    const QByteArray line98 = QByteArray("abcdefghijklmn").repeated(7);
    const QByteArray line120 = QByteArray("ABCDEFGHIJ").repeated(12);
    QTest::newRow("a line the table took in as two pieces is written back as one line")
        << line60 + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-B"}} << line60 + "\r\n";
    QTest::newRow("a line of two full pieces and an empty item stays one line")
        << line98 + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-B"}} << line98 + "\r\n";
    QTest::newRow("a line of three pieces stays one line")
        << "A\r\n" + line120 + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-A"}} << line120 + "\r\nB\r\n";
    // The 49-byte piece is still listed, so the line stays: it goes once all its pieces that show
    // a text are removed, never in part.
    QTest::newRow("removing one piece of a long line keeps the line whole")
        << line60 + "\r\n"
        << QList<QByteArrayList>{{"-" + line60.mid(49)}} << line60 + "\r\n";
    QTest::newRow("removing the first of three pieces keeps the line whole")
        << line120 + "\r\n"
        << QList<QByteArrayList>{{"-" + line120.left(49)}} << line120 + "\r\n";
    QTest::newRow("removing the middle of three pieces keeps the line whole")
        << line120 + "\r\n"
        << QList<QByteArrayList>{{"-" + line120.mid(49, 49)}} << line120 + "\r\n";
    QTest::newRow("removing every piece of a long line takes the line")
        << line120 + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-" + line120.mid(49, 49), "-" + line120.left(49),
                                  "-" + line120.mid(98)}}
        << QByteArray("B\r\n");
    // Removed pieces are remembered across openings: the 11-byte piece goes in the first and the
    // 49-byte one in the third, which then takes the line.
    QTest::newRow("the pieces of a long line may be removed in several openings")
        << line60 + "\r\nA\r\nB\r\n"
        << QList<QByteArrayList>{{"-" + line60.mid(49)}, {"-A"}, {"-" + line60.left(49)}}
        << QByteArray("B\r\n");
    // The second slot holds just the line feed and shows no text, so the line does not wait for
    // its removal.
    QTest::newRow("the empty piece after 49 bytes does not hold the line back")
        << QByteArray(49, 'b') + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-" + QByteArray(49, 'b')}} << QByteArray("B\r\n");
    QTest::newRow("two equal long lines stay two lines")
        << line60 + "\r\n" + line60 + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-B"}} << line60 + "\r\n" + line60 + "\r\n";
    QTest::newRow("a phrase equal to the last piece of a long line stays a line of its own")
        << line60 + "\r\n" + line60.mid(49) + "\r\nB\r\n"
        << QList<QByteArrayList>{{"-B"}} << line60 + "\r\n" + line60.mid(49) + "\r\n";
    // The 11-byte text stands in the list twice, first as a line of its own and then as the end of
    // the long line. The first match is the line of its own.
    QTest::newRow("removing a phrase equal to the last piece of a long line keeps the line")
        << line60.mid(49) + "\r\n" + line60 + "\r\n"
        << QList<QByteArrayList>{{"-" + line60.mid(49)}} << line60 + "\r\n";
    QTest::newRow("the part of a line beyond the last slot joins its listed piece")
        << Lines(1, 99) + line60 + "\r\n"
        << QList<QByteArrayList>{{"-line 1"}} << Lines(2, 99) + line60 + "\r\n";
    QTest::newRow("two pieces at the end of the table take the rest of their line along")
        << Lines(1, 98) + line120 + "\r\n"
        << QList<QByteArrayList>{{"-line 1"}} << Lines(2, 98) + line120 + "\r\n";
    // The user never saw the last 11 bytes, so removing the one listed piece must not delete them.
    QTest::newRow("the listed piece of a line that runs on beyond the table keeps it whole")
        << Lines(1, 99) + line60 + "\r\n"
        << QList<QByteArrayList>{{"-" + line60.left(49)}} << Lines(1, 99) + line60 + "\r\n";
    // The 49 bytes fill the last slot and nothing but the line end lies beyond it. No unseen text
    // would be lost, so the line goes, and "C" behind it stays.
    QTest::newRow("a line whose line end alone is beyond the table can be removed")
        << Lines(1, 99) + QByteArray(49, 'b') + "\r\nC\r\n"
        << QList<QByteArrayList>{{"-" + QByteArray(49, 'b')}} << Lines(1, 99) + "C\r\n";
    const QByteArray meeting = mb(u8"会議");
    // 53 bytes, so a cut after 49 leaves exactly the four bytes of 会議, the same text as the short
    // phrase.
    const QByteArray longPhrase = mb(u8"5月度営業部全体定例本社大ホール開催連絡事項確認後会議");
    QTest::newRow("removing a short phrase keeps a long added one that ends alike")
        << meeting + "\r\n" + mb(u8"出張") + "\r\n"
        << QList<QByteArrayList>{{"+" + longPhrase}, {"-" + meeting}, {"-" + mb(u8"出張")}}
        << longPhrase + "\r\n";
    QTest::newRow("a long phrase added is written whole")
        << QByteArray("A\r\n") << QList<QByteArrayList>{{"+" + line60, "-A"}} << line60 + "\r\n";
    QTest::newRow("a line with a NUL byte stays byte for byte")
        << QByteArray("ab\0cd\r\nB\r\n", 10) << QList<QByteArrayList>{{"-B"}}
        << QByteArray("ab\0cd\r\n", 7);
    QTest::newRow("removing the item a line with a NUL byte shows takes the whole line")
        << QByteArray("ab\0cd\r\nB\r\n", 10) << QList<QByteArrayList>{{"-ab"}}
        << QByteArray("B\r\n");
}

void TestPhraseFile::removalKeepsTheFileWhole() {
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArrayList>, openings);
    QFETCH(QByteArray, expected);
    TestEnvironment env;
    env.WriteFile(kPhraseFileName, file);
    LoadPhraseTable();

    for (const QByteArrayList& actions : openings) {
        // A new list for each opening, while the record of the run carries over, as it does in the
        // program until a restart.
        Opening opening;
        for (const QByteArray& action : actions) {
            if (action.startsWith('+') || action.startsWith('~')) {
                // mid(1) drops the action's marker, so the text itself may begin with any
                // character; just "+" also writes to the file.
                opening.Add(action.mid(1), action.startsWith('+'));
            } else {
                QVERIFY(opening.Remove(action.mid(1)));
            }
        }
    }

    QCOMPARE(env.ReadFile(kPhraseFileName), expected);
}

void TestPhraseFile::failedRewriteChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory cannot be read") << "directory";
    QTest::newRow("a FIFO cannot be read") << "fifo";
    QTest::newRow("a link into a missing folder cannot be replaced") << "dangling link";
}

// The record of removals only changes once the file is in place, and the file works again once
// the fault is gone.
void TestPhraseFile::failedRewriteChangesNothing() {
    QFETCH(QString, kind);
    TestEnvironment env;
    env.WriteFile(kPhraseFileName, "A\r\nB\r\nC\r\n");
    LoadPhraseTable();
    // Moved aside after the load, so the record still describes three lines while something else
    // takes the file's name.
    QVERIFY(QFile::rename(kPhraseFileName, "kept"));
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(kPhraseFileName));
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(kPhraseFileName, 0600) == 0);
    } else {
        QVERIFY(QFile::link("missing/listbox.txt", kPhraseFileName));
    }
    const mode_t before = LinkMode(kPhraseFileName);
    // A copy from before the attempt; the comparison below shows that a failed removal leaves no
    // trace in the record.
    const PhraseFileRun record = g_phraseFileRun;

    QVERIFY(!Opening().Remove("A"));

    QVERIFY(g_phraseFileRun == record);
    QCOMPARE(LinkMode(kPhraseFileName), before);
    QVERIFY(!QFileInfo::exists("missing"));

    // rmdir takes away the directory; for the FIFO and the link it fails and remove does the work,
    // deleting the link itself. The name must be free, since QFile::rename does not overwrite.
    QVERIFY(QDir().rmdir(kPhraseFileName) || QFile::remove(kPhraseFileName));
    QVERIFY(QFile::rename("kept", kPhraseFileName));
    // Removing "B" first shows that the failed attempt on "A" was not kept: "A" is still there and
    // can be removed afterwards.
    QVERIFY(Opening().Remove("B"));
    QCOMPARE(env.ReadFile(kPhraseFileName), QByteArray("A\r\nC\r\n"));
    QVERIFY(Opening().Remove("A"));
    QCOMPARE(env.ReadFile(kPhraseFileName), QByteArray("C\r\n"));
}

void TestPhraseFile::removalOfALineChangedSinceStartUp_data() {
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QByteArray>("expected");

    // "B" is still the second line with its old text, so the change to the first line does not
    // matter.
    QTest::newRow("another line changed: the item's line still goes")
        << QByteArray("X\r\nB\r\nC\r\n") << true << QByteArray("X\r\nC\r\n");
    // "B" still exists but has moved up, and the second line is now "C". Taking it by position
    // alone would delete the wrong phrase.
    QTest::newRow("a line before it gone: the line now there is not taken")
        << QByteArray("B\r\nC\r\n") << false << QByteArray("B\r\nC\r\n");
    QTest::newRow("its text changed: the line is not taken")
        << QByteArray("A\r\nBB\r\nC\r\n") << false << QByteArray("A\r\nBB\r\nC\r\n");
    QTest::newRow("the file emptied: nothing is taken") << QByteArray() << false << QByteArray();
}

// Someone else rewrote the file while the program ran: a removal takes the item's line only where
// this run's record finds it with its text, and otherwise fails and leaves the file alone.
void TestPhraseFile::removalOfALineChangedSinceStartUp() {
    QFETCH(QByteArray, changed);
    QFETCH(bool, removed);
    QFETCH(QByteArray, expected);
    TestEnvironment env;
    env.WriteFile(kPhraseFileName, "A\r\nB\r\nC\r\n");
    LoadPhraseTable();
    // Written after the load, so the record describes the old three lines while the removal meets
    // the new contents.
    env.WriteFile(kPhraseFileName, changed);

    QCOMPARE(Opening().Remove("B"), removed);

    QCOMPARE(env.ReadFile(kPhraseFileName), expected);
}

QTEST_GUILESS_MAIN(TestPhraseFile)

#include "tst_phrasefile.moc"
