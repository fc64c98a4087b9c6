// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cstdio>

#include <sys/stat.h>

#include "app/CalendarDlg.h"
#include "core/Atoi.h"
#include "core/ColorSettings.h"
#include "core/DataFile.h"
#include "core/FileSaver.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "platform/ComboBox.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ChildProcess.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"
#include "support/TypedItem.h"

// Whatever bytes the three data files hold, the readers give the texts their formats define, the
// window starts on them, and nothing is written back. The expected texts come from small models
// of the formats written here on their own; a few rows also name them outright.

namespace {

const QByteArray kMonthFile = "FNo20065";

// The month file's texts: lines as text mode reads them, each cut at its first NUL.
QByteArrayList TextsAsTextModeReads(const QByteArray& bytes) {
    QByteArrayList texts;
    qsizetype at = 0;
    while (texts.size() < kGridCells && at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        QByteArray line = bytes.mid(at, end < 0 ? -1 : end - at);
        at = end < 0 ? bytes.size() : end + 1;
        if (end >= 0 && line.endsWith('\r')) {
            line.chop(1);
        }
        texts += line.left(line.indexOf('\0') < 0 ? line.size() : line.indexOf('\0'));
    }
    while (texts.size() < kGridCells) {
        texts += QByteArray();
    }
    return texts;
}

// Text mode's reading of a file: CR LF becomes a line feed.
QByteArray TextMode(QByteArray bytes) {
    return bytes.replace("\r\n", "\n");
}

// The phrase list: 100 pieces of at most 49 bytes, each ending after a line feed, shown up to
// a NUL; a piece that shows nothing is no item, the others are listed without their line feed.
QByteArrayList PhraseModel(const QByteArray& bytes) {
    const QByteArray text = TextMode(bytes);
    QByteArrayList items;
    qsizetype at = 0;
    for (int slot = 0; slot < kPhraseSlots && at < text.size(); ++slot) {
        // One byte of the slot is kept for the NUL. A line of exactly 49 bytes fills its piece,
        // and its line feed becomes the next piece, listed as an empty item.
        QByteArray piece = text.mid(at, kPhraseSlotSize - 1);
        if (piece.indexOf('\n') >= 0) {
            piece.truncate(piece.indexOf('\n') + 1);
        }
        // Moves on by the piece before the cut at NUL. After the cut, "ab\0cd\n" would count 2
        // bytes, and the loop would stay at the NUL for its remaining slots.
        at += piece.size();
        piece.truncate(piece.indexOf('\0') < 0 ? piece.size() : piece.indexOf('\0'));
        if (!piece.isEmpty()) {
            items += piece.endsWith('\n') ? piece.chopped(1) : piece;
        }
    }
    return items;
}

// The two colour codes: each read takes at most 19 characters up to a line feed. A background
// that selects nothing is the default one; a today code that selects nothing is 0, black.
std::array<int, 2> ColorModel(const QByteArray& bytes) {
    const QByteArray text = TextMode(bytes);
    std::array<int, 2> codes{};
    qsizetype at = 0;
    for (int& code : codes) {
        QByteArray line = text.mid(at, 19);
        if (line.indexOf('\n') >= 0) {
            line.truncate(line.indexOf('\n') + 1);
        }
        at += line.size();
        code = AtoiBytes(line);
        code = code >= 1 && code <= kColorCodes ? code : 0;
    }
    codes[0] = codes[0] != 0 ? codes[0] : kDefaultColorCode;
    return codes;
}

QByteArray Lines(int count, const QByteArray& lineEnd = "\r\n") {
    QByteArray bytes;
    for (int line = 0; line < count; ++line) {
        bytes += QByteArray::number(line % 6) + mb(u8" 予定") + QByteArray::number(line) + lineEnd;
    }
    return bytes;
}

QByteArray Garbage(quint32 seed, qsizetype size) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

// The modification time catches a rewrite with the same bytes, which digest and size would miss.
// The -1 values remain when stat fails.
struct FileStamp {
    QByteArray digest;
    qint64 size = -1;
    qint64 mtimeNs = -1;
    bool operator==(const FileStamp&) const = default;
};

// stat and open follow symbolic links, so the stamp of a link describes its target. The hash reads
// the device piece by piece and keeps a large file out of memory.
FileStamp Stamp(const QByteArray& name) {
    FileStamp stamp;
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        stamp.size = status.st_size;
        stamp.mtimeNs = status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
    }
    QFile file(QFile::decodeName(name));
    if (file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        stamp.digest = hash.result();
    }
    return stamp;
}

// QVERIFY and QCOMPARE return from the function they stand in, so this one has to be void, and
// after a failed write the calling test runs on, marked as failed.
void WriteLarge(const QByteArray& name, const QByteArray& block, int blocks,
                const QByteArray& end) {
    QFile file(QFile::decodeName(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int at = 0; at < blocks; ++at) {
        QCOMPARE(file.write(block), block.size());
    }
    QCOMPARE(file.write(end), end.size());
}

QByteArrayList ListedPhrases(CCalendarDlg& dlg, ScriptedUi& ui) {
    QByteArrayList items;
    ui.OnNextDialog([&items](CDialog& input) {
        CComboBox* combo = TypedItem<CComboBox>(input, IDC_SCHEDULE_COMBO);
        const int count = combo->GetCount();
        for (int item = 0; item < count; ++item) {
            combo->SetCurSel(item);
            items += combo->GetWindowText();
        }
    });
    ClickDayNumber(dlg, 3);
    return items;
}

// Double-byte text without a line end, 1 MiB long.
QByteArray MebibyteOfText() {
    constexpr qsizetype kMebibyte = 1024 * 1024;
    const QByteArray text = mb(u8"長い行");
    // The text has 6 bytes: 174762 repeats give 1048572 bytes and 4 bytes of 'x' complete the MiB,
    // so blocks written in a row meet at a character boundary.
    return text.repeated(kMebibyte / text.size()) + QByteArray(kMebibyte % text.size(), 'x');
}

// In a child, `--measure month|phrases|colors NAME`: prints how much more the process holds
// while it keeps the texts of one read of the file, how much more its peak is, both in KiB, and
// how many bytes the texts kept. The colour settings are read from "setini".
int MeasureRead(const QByteArray& reader, const QByteArray& name) {
    const qint64 held = ResidentKilobytes();
    const qint64 peak = PeakKilobytes();
    QFile file;
    if (!OpenRegularFileForReading(file, name)) {
        return 1;
    }
    // Declared outside the branches, so the texts are still held when the figures are printed.
    std::array<QByteArray, kGridCells> texts;
    PhraseTable table{};
    qsizetype kept = 0;
    if (reader == "month") {
        texts = ReadMonthFile(file);
        for (const QByteArray& text : texts) {
            kept += text.size();
        }
    } else if (reader == "phrases") {
        ReadPhraseTable(file, table);
        kept = PhraseListItems(table).join().size();
    } else {
        // Takes no name and does not use the file opened above; the test links "setini" to it.
        // kept stays 0.
        LoadColorSettings();
    }
    std::printf("%lld %lld %lld\n", ResidentKilobytes() - held, PeakKilobytes() - peak,
                static_cast<long long>(kept));
    return 0;
}

}  // namespace

// The readers are tested from three sides: small inputs against the models, a file near the size
// limit in a shown window, and the memory of one read in a child process. Each test creates its
// TestEnvironment first, because the files are written and found under relative names. Stamps from
// before and after show that reading changed nothing.
class LoadTableTest : public QObject {
    Q_OBJECT
  private slots:
    void anyBytesGiveTheFormatsTextsAndAreNeverWritten_data();
    void anyBytesGiveTheFormatsTextsAndAreNeverWritten();
    void theWindowStartsOnALineJustBelowTheSizeLimit();
    void aLongLineIsHeldOnceAtMost_data();
    void aLongLineIsHeldOnceAtMost();
};

void LoadTableTest::anyBytesGiveTheFormatsTextsAndAreNeverWritten_data() {
    QTest::addColumn<QByteArray>("bytes");
    // What the formats say for the row, where it is short to write: the first three month texts,
    // the first three listed phrases and the two colour codes (0: a today code that selects
    // nothing).
    QTest::addColumn<QByteArrayList>("firstTexts");
    QTest::addColumn<QByteArrayList>("firstPhrases");
    QTest::addColumn<QList<int>>("codes");

    const QByteArrayList none;
    const QByteArray pending = mb(u8" 予定");
    QTest::newRow("an empty file")
        << QByteArray() << QByteArrayList{{}, {}, {}} << none << QList<int>{1, 0};
    QTest::newRow("10 lines") << Lines(10)
                              << QByteArrayList{"0" + pending + "0", "1" + pending + "1",
                                                "2" + pending + "2"}
                              << QByteArrayList{"0" + pending + "0", "1" + pending + "1",
                                                "2" + pending + "2"}
                              << QList<int>{1, 1};
    QTest::newRow("37 lines") << Lines(37) << none << none << QList<int>{1, 1};
    QTest::newRow("50 lines") << Lines(50) << none << none << QList<int>{1, 1};
    QTest::newRow("150 lines, beyond the phrase table")
        << Lines(150) << none << none << QList<int>{1, 1};
    QTest::newRow("codes first on their lines")
        << QByteArray("2 two\r\n5 five\r\n") << QByteArrayList{"2 two", "5 five", {}}
        << QByteArrayList{"2 two", "5 five"} << QList<int>{2, 5};
    QTest::newRow("binary garbage, seed 1") << Garbage(1, 65536) << none << none << QList<int>{};
    QTest::newRow("binary garbage, seed 2") << Garbage(2, 4096) << none << none << QList<int>{};
    QTest::newRow("NUL bytes inside lines")
        << QByteArray("ab\0cd\r\n\0\r\n3\0x\r\n", 15) << QByteArrayList{"ab", {}, "3"}
        << QByteArrayList{"ab", "3"} << QList<int>{1, 0};
    QTest::newRow("a lone lead byte before a line feed")
        << QByteArray("\x82\n\x82\r\n4\x81\n") << QByteArrayList{"\x82", "\x82", "4\x81"}
        << QByteArrayList{"\x82", "\x82", "4\x81"} << QList<int>{1, 0};
    QTest::newRow("0xFF 0xFE and other bytes no character starts with")
        << QByteArray("\xff\xfe\r\n\xa0\xfd\r\n\x80\r\n")
        << QByteArrayList{"\xff\xfe", "\xa0\xfd", "\x80"}
        << QByteArrayList{"\xff\xfe", "\xa0\xfd", "\x80"} << QList<int>{1, 0};
    QTest::newRow("CR-only line ends make one line")
        << QByteArray("3\r4\r5\r") << QByteArrayList{"3\r4\r5\r", {}, {}}
        << QByteArrayList{"3\r4\r5\r"} << QList<int>{3, 0};
    QTest::newRow("mixed line ends")
        << QByteArray("1\r\n2\n3\r4\n\r5\r\n") << QByteArrayList{"1", "2", "3\r4"}
        << QByteArrayList{"1", "2", "3\r4"} << QList<int>{1, 2};
    QTest::newRow("no final line end")
        << QByteArray("4\r\n3 last") << QByteArrayList{"4", "3 last", {}}
        << QByteArrayList{"4", "3 last"} << QList<int>{4, 3};
    QTest::newRow("a CR as the last byte")
        << QByteArray("2\r\n4\r") << QByteArrayList{"2", "4\r", {}} << QByteArrayList{"2", "4\r"}
        << QList<int>{2, 4};
    QTest::newRow("a first line longer than a colour read")
        << QByteArray("1234567890123456784\r\n5\r\n")
        << QByteArrayList{"1234567890123456784", "5", {}}
        << QByteArrayList{"1234567890123456784", "5"} << QList<int>{1, 0};
}

void LoadTableTest::anyBytesGiveTheFormatsTextsAndAreNeverWritten() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, firstTexts);
    QFETCH(QByteArrayList, firstPhrases);
    QFETCH(QList<int>, codes);
    TestEnvironment env;
    const QByteArrayList names{kMonthFile, kPhraseFileName, "setini"};
    for (const QByteArray& name : names) {
        env.WriteFile(QString::fromLatin1(name), bytes);
    }
    std::vector<FileStamp> stamps;
    for (const QByteArray& name : names) {
        stamps.push_back(Stamp(name));
    }

    const QByteArrayList texts = TextsAsTextModeReads(bytes);
    QCOMPARE(texts.mid(0, firstTexts.size()), firstTexts);
    const QByteArrayList phrases = PhraseModel(bytes);
    if (!firstPhrases.isEmpty() || bytes.isEmpty()) {
        QCOMPARE(phrases.mid(0, 3), firstPhrases);
    }
    const std::array<int, 2> modelCodes = ColorModel(bytes);
    if (!codes.isEmpty()) {
        QCOMPARE((QList<int>{modelCodes[0], modelCodes[1]}), codes);
    }

    ScriptedUi ui;
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.Window()));
    QByteArrayList shown;
    for (int cell = 0; cell < kGridCells; ++cell) {
        shown += dlg.Model().Text(cell);
    }
    QCOMPARE(shown, texts);
    QCOMPARE(ListedPhrases(dlg, ui), phrases + QByteArrayList{QByteArray()});
    const auto packed = [](const std::array<RgbColor, kColorCodes>& palette, int code) {
        return code == 0 ? PackColorRef(RgbColor{0, 0, 0})
                         : PackColorRef(palette[static_cast<size_t>(code - 1)]);
    };
    QCOMPARE(PackColorRef(g_backgroundColor), packed(kBackgroundPalette, modelCodes[0]));
    QCOMPARE(PackColorRef(g_todayColor), packed(kTodayPalette, modelCodes[1]));
    QVERIFY(ui.Boxes().empty());
    dlg.DestroyWindow();

    for (qsizetype at = 0; at < names.size(); ++at) {
        QVERIFY2(Stamp(names[at]) == stamps[static_cast<size_t>(at)], names[at].constData());
    }
}

void LoadTableTest::theWindowStartsOnALineJustBelowTheSizeLimit() {
    TestEnvironment env;
    // With its two line ends and the second line, the file stays just below the size limit.
    constexpr int kBlocks = static_cast<int>(kDataFileSizeLimit / (1024 * 1024)) - 1;
    WriteLarge(kMonthFile, MebibyteOfText(), kBlocks, "\r\n2\r\n");
    QCOMPARE(::symlink(kMonthFile.constData(), kPhraseFileName), 0);
    QCOMPARE(::symlink(kMonthFile.constData(), "setini"), 0);
    const FileStamp before = Stamp(kMonthFile);

    QElapsedTimer timer;
    timer.start();
    ScriptedUi ui;
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.Window()));
    QTest::qWait(0);
    qInfo("the window showed a %lld MiB line after %lld ms", static_cast<long long>(kBlocks),
          static_cast<long long>(timer.elapsed()));

    QCOMPARE(dlg.Model().Text(0).size(), before.size - 5);
    QCOMPARE(dlg.Model().Text(1), QByteArray("2"));
    QByteArrayList phrases;
    for (int slot = 0; slot < kPhraseSlots; ++slot) {
        phrases += MebibyteOfText().mid(slot * (kPhraseSlotSize - 1), kPhraseSlotSize - 1);
    }
    QCOMPARE(ListedPhrases(dlg, ui), phrases + QByteArrayList{QByteArray()});
    QCOMPARE(PackColorRef(g_backgroundColor), PackColorRef(kBackgroundPalette[0]));
    dlg.DestroyWindow();
    QVERIFY(Stamp(kMonthFile) == before);
}

// heldPercent is what the process may still hold after the read, in percent of the file's size.
// 120 leaves room for one copy of the line; two would need 200.
void LoadTableTest::aLongLineIsHeldOnceAtMost_data() {
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<int>("heldPercent");

    // The month keeps the line as a cell text; the other two read a fixed amount at most.
    QTest::newRow("month file") << QByteArray("month") << 120;
    QTest::newRow("phrase file") << QByteArray("phrases") << 0;
    QTest::newRow("colour settings") << QByteArray("colors") << 0;
}

// A child process does the read, because a peak belongs to a process's whole life and earlier
// tests would hide the growth.
void LoadTableTest::aLongLineIsHeldOnceAtMost() {
    QFETCH(QByteArray, reader);
    QFETCH(int, heldPercent);
    TestEnvironment env;
    constexpr int kBlocks = 100;
    WriteLarge("long", MebibyteOfText(), kBlocks, "\r\n");
    QCOMPARE(::symlink("long", "setini"), 0);
    const FileStamp before = Stamp("long");
    const qint64 size = before.size;

    // With no quarantine, AddressSanitizer does not keep freed blocks, which would count as held;
    // other builds ignore the variable. exec lets the program take the shell's place, so the exit
    // code is its own.
    const ChildResult child = RunScript(
        {},
        QStringLiteral(
            "ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1 exec \"$0\" --measure %1 long")
            .arg(QString::fromLatin1(reader)),
        env.Path());
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    const QByteArrayList numbers = child.output.trimmed().split(' ');
    const qint64 heldKb = numbers.value(0).toLongLong();
    const qint64 peakKb = numbers.value(1).toLongLong();
    qInfo("%s: %lld KiB held, %lld KiB more at the peak, for a %lld KiB line", reader.constData(),
          heldKb, peakKb, size / 1024);
    constexpr qint64 kSlackKb = 8 * 1024;
    // For a line of 102400 KiB the month may hold 122880 + 8192 = 131072 KiB, the other two 8192
    // KiB.
    QVERIFY(heldKb <= size / 1024 * heldPercent / 100 + kSlackKb);
    // Growing the line while it is read copies it once more, for a moment.
    QVERIFY(peakKb <= size / 1024 * (heldPercent + 100) / 100 + kSlackKb);
    if (reader == "month") {
        QCOMPARE(numbers.value(2).toLongLong(), size - 2);
    }
    QVERIFY(Stamp("long") == before);
}

// --measure is handled before qExec, which would refuse the unknown option. QApplication is built
// first, so its memory belongs to the baseline.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--measure") == 0) {
        return MeasureRead(argv[2], argv[3]);
    }
    LoadTableTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadtable.moc"
