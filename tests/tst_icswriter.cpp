// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/Today.h"

#include <sys/stat.h>

#include "core/CalendarExport.h"
#include "core/CalendarId.h"
#include "core/DataFile.h"
#include "core/IcsFormat.h"
#include "core/IcsScheduleText.h"
#include "core/IcsWriter.h"
#include "core/MonthFileFormat.h"
#include "core/ScheduleTextDecoding.h"
#include "support/FileContents.h"

namespace {

// Checks how schedule texts become an iCalendar file, from single characters up to the export of a
// whole folder. The first tests work on plain values: escaping, folding, dates, the SEQUENCE
// number and the decoding of CP932 bytes. Later ones write month files into a temporary folder,
// collect their events and compare the calendar made from them with the one written piece by
// piece. The helpers build such month files, set their change time and take a calendar apart into
// unfolded lines. Tests that depend on today fix the local date first and release it before their
// checks, because a failed check leaves the test at once. This stamp stands in for the time of
// export, so that DTSTAMP is known beforehand.
const QDateTime kStamp(QDate(2006, 5, 2), QTime(1, 2, 3), Qt::UTC);

// A month file whose texts are given by day; the cell of each day follows the month's layout.
QByteArray MonthWithTexts(int firstWeekday, const QList<QPair<int, QByteArray>>& days) {
    // Cells that get no text stay empty byte arrays, so days missing from the list count as days
    // without a schedule.
    std::array<QByteArray, kGridCells> texts;
    for (const auto& [day, text] : days) {
        // Day 1 lies in cell firstWeekday, with Sunday as 0: for May 2006 (Monday, 1) day 2 goes
        // to 1 + 2 - 1 = cell 2. The index is not checked, so callers must give a day that fits
        // the grid.
        texts[static_cast<size_t>(firstWeekday + day - 1)] = text;
    }
    return FormatMonthFile(texts);
}

// Call this after the file's last write, because a later write sets the time anew. The checks
// return from this helper but not from the test that called it; the failure is still recorded.
void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    // ReadWrite keeps the contents, where WriteOnly would empty the file. The file has to be open
    // for its time to be set.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Every content line of the calendar, unfolded, without its line end.
QByteArrayList Unfolded(const QByteArray& calendar) {
    // A fold is CR LF and one blank, and exactly these three octets are taken out. A blank that
    // belongs to the text after the fold therefore survives.
    QByteArray joined = calendar;
    joined.replace("\r\n ", "");
    QByteArrayList lines = joined.split('\n');
    // The last line end leaves an empty piece behind the final LF. One such piece is dropped, so a
    // surplus empty line at the end would still show up.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    for (QByteArray& line : lines) {
        // A bare LF is accepted here as well, so comparing unfolded lines says nothing about the
        // line ends; tests that care count CR LF on the raw bytes.
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    return lines;
}

// Searches the unfolded lines, so a long UID comes back whole and the start of a continuation is
// not taken for a property. The lines keep their order in the calendar, which lets tests compare
// the results by position.
QByteArrayList LinesStarting(const QByteArray& calendar, const QByteArray& prefix) {
    QByteArrayList found;
    for (const QByteArray& line : Unfolded(calendar)) {
        if (line.startsWith(prefix)) {
            found += line;
        }
    }
    return found;
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestIcsWriter : public QObject {
    Q_OBJECT

  private slots:
    void escapesText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("plain") << u"会議"_qs << QByteArray("会議");
        // In the C++ literals a backslash is written doubled: the text holds one backslash and the
        // escaped form two.
        QTest::newRow("backslash") << u"C:\\tmp"_qs << QByteArray("C:\\\\tmp");
        QTest::newRow("semicolon and comma") << u"a;b,c"_qs << QByteArray("a\\;b\\,c");
        QTest::newRow("LF") << u"a\nb"_qs << QByteArray("a\\nb");
        // CR LF has to become a single \n. Escaping the two characters one by one would give two
        // line breaks.
        QTest::newRow("CR LF is one line break") << u"a\r\nb"_qs << QByteArray("a\\nb");
        QTest::newRow("lone CR") << u"a\rb"_qs << QByteArray("a\\nb");
        QTest::newRow("colon and quote stay") << u"10:00 \"x\""_qs << QByteArray("10:00 \"x\"");
        // The text is a backslash and the letter n. Its escaped form, two backslashes and n, must
        // differ from the \n that stands for a real line break, or a reader could not tell them
        // apart.
        QTest::newRow("escaped backslash before n is no line break")
            << u"\\n"_qs << QByteArray("\\\\n");
        QTest::newRow("two-byte and three-byte characters") << u"é±ア"_qs << QByteArray("é±ア");
        // The emoji is two UTF-16 units in the QString but one four-octet character in UTF-8, so
        // the halves must be encoded together. The comma shows that escaping goes on correctly
        // behind it.
        QTest::newRow("a character beyond the BMP, and a comma")
            << u"😀,x"_qs << QByteArray("😀\\,x");
        // Here no character follows the CR, so the look ahead for an LF meets the end of the text.
        QTest::newRow("CR at the very end") << u"a\r"_qs << QByteArray("a\\n");
    }
    void escapesText() {
        QFETCH(QString, text);
        QFETCH(QByteArray, escaped);
        QCOMPARE(EscapeIcsText(text), escaped);
    }

    // Whatever an unpaired surrogate becomes, it is what Qt's UTF-8 encoder makes of it.
    void escapesAnUnpairedSurrogateAsQtEncodesIt() {
        // The half pair stands between an escaped comma and a plain letter, so the test also shows
        // that neither neighbour is lost or drawn into it.
        const QString text = u"a,"_qs + QChar(0xD800) + u"b"_qs;
        QCOMPARE(EscapeIcsText(text), QByteArray("a\\,") + QString(QChar(0xD800)).toUtf8() + "b");
    }

    // The line comes without a line end, and the pieces are the lines expected in the file, their
    // leading blank included.
    void foldsAt75Octets_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArrayList>("pieces");
        const QByteArray a75(75, 'a');
        QTest::newRow("75 octets stay one line") << a75 << QByteArrayList{a75};
        QTest::newRow("76 octets fold after 75") << a75 + "b" << QByteArrayList{a75, " b"};
        // The blank of a continuation counts towards the 75 octets, which leaves 74 for text: 150
        // octets split into 75, 74 and 1.
        QTest::newRow("continuations hold 74 octets after the blank")
            << a75 + QByteArray(74, 'b') + "c"
            << QByteArrayList{a75, " " + QByteArray(74, 'b'), " c"};
        // あ is three octets in UTF-8: at 73 ASCII octets it would end at octet 76.
        QTest::newRow("a three-octet character that would cross octet 75 moves down")
            << QByteArray(73, 'a') + "あ" << QByteArrayList{QByteArray(73, 'a'), " あ"};
        // 72 ASCII octets and three for the first kana make exactly 75, so it stays and the next
        // one opens the continuation.
        QTest::newRow("a three-octet character ending at octet 75 stays")
            << QByteArray(72, 'a') + "あい" << QByteArrayList{QByteArray(72, 'a') + "あ", " い"};
        // 74 + 4 = 78 octets would pass the limit, so the whole emoji moves down and the first
        // line ends at 74.
        QTest::newRow("a four-octet character at the boundary")
            << QByteArray(74, 'a') + "😀" << QByteArrayList{QByteArray(74, 'a'), " 😀"};
        QByteArray kana;
        for (int i = 0; i < 60; ++i) {
            kana += "か";
        }
        // 60 characters of three octets are 180 octets: 75, then 72 because a 25th character would
        // make 1 + 75 = 76, then the remaining 33.
        QTest::newRow("Japanese only: 25 characters, then 24 after each blank")
            << kana << QByteArrayList{kana.left(75), " " + kana.mid(75, 72), " " + kana.mid(147)};
    }
    void foldsAt75Octets() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArrayList, pieces);
        const QByteArray folded = FoldIcsLine(line);
        QVERIFY(folded.endsWith("\r\n"));
        // The final CR LF is cut off before the split so that no empty piece follows; the CR of
        // the inner line ends is removed in the loop.
        QByteArrayList got = folded.chopped(2).split('\n');
        for (QByteArray& piece : got) {
            if (piece.endsWith('\r')) {
                piece.chop(1);
            }
            // The size includes the leading blank of a continuation, and octets are counted, not
            // characters.
            QVERIFY2(piece.size() <= 75, piece.constData());
            // A character cut in two would decode to replacement characters, and encoding those
            // again gives other bytes than the piece had.
            QVERIFY(QString::fromUtf8(piece).toUtf8() == piece);  // whole characters only
        }
        QCOMPARE(got, pieces);
    }

    // The end of an all-day event is exclusive, so a one-day event ends on the following date. The
    // end column holds the whole line, because the last row expects another property there.
    void datesAnAllDayEvent_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("within the month")
            << 2006 << 5 << 2 << QByteArray("20060502") << QByteArray("DTEND;VALUE=DATE:20060503");
        QTest::newRow("end of January")
            << 2006 << 1 << 31 << QByteArray("20060131") << QByteArray("DTEND;VALUE=DATE:20060201");
        QTest::newRow("28 February of a common year")
            << 2006 << 2 << 28 << QByteArray("20060228") << QByteArray("DTEND;VALUE=DATE:20060301");
        QTest::newRow("28 February of a leap year")
            << 2004 << 2 << 28 << QByteArray("20040228") << QByteArray("DTEND;VALUE=DATE:20040229");
        QTest::newRow("29 February 2000")
            << 2000 << 2 << 29 << QByteArray("20000229") << QByteArray("DTEND;VALUE=DATE:20000301");
        // 1900 is divisible by 100 but not by 400 and so has no 29 February, while 2000 is
        // divisible by 400 and has one.
        QTest::newRow("28 February 1900 is the month's end")
            << 1900 << 2 << 28 << QByteArray("19000228") << QByteArray("DTEND;VALUE=DATE:19000301");
        QTest::newRow("end of April")
            << 2006 << 4 << 30 << QByteArray("20060430") << QByteArray("DTEND;VALUE=DATE:20060501");
        QTest::newRow("new year's eve") << 2006 << 12 << 31 << QByteArray("20061231")
                                        << QByteArray("DTEND;VALUE=DATE:20070101");
        QTest::newRow("year 0 with four digits")
            << 0 << 3 << 1 << QByteArray("00000301") << QByteArray("DTEND;VALUE=DATE:00000302");
        // The day after would fall in year 10000, which does not fit the four digits of a DATE
        // value; a length of one day is given instead of an end.
        QTest::newRow("the last day of 9999 lasts one day")
            << 9999 << 12 << 31 << QByteArray("99991231") << QByteArray("DURATION:P1D");
    }
    void datesAnAllDayEvent() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        // The empty last member means that the event has no known change time, which these dates
        // do not depend on.
        const QByteArray event = FormatIcsEvent({year, month, day, u"x"_qs, {}}, "uid", kStamp);
        QCOMPARE(LinesStarting(event, "DTSTART"), QByteArrayList{"DTSTART;VALUE=DATE:" + start});
        // Both properties are gathered into one list, so comparing it with a single line also
        // proves that the event does not carry DTEND and DURATION together.
        const QByteArrayList ends =
            LinesStarting(event, "DTEND") + LinesStarting(event, "DURATION");
        QCOMPARE(ends, QByteArrayList{end});
    }

    void writesOneEventWithEveryProperty() {
        // The change time differs from kStamp in date and time, so a mix-up of DTSTAMP and
        // LAST-MODIFIED would be noticed. It also yields the SEQUENCE: from the start of 2000 it
        // is 2312 days and 21:30 hours, 2312 * 86400 + 77400 = 199834200 seconds.
        const QDateTime modified(QDate(2006, 5, 1), QTime(21, 30, 0), Qt::UTC);
        const QByteArray event = FormatIcsEvent({2006, 5, 2, u"歯医者, 10時"_qs, modified},
                                                "okurimo-x-20060502", kStamp);
        QCOMPARE(Unfolded(event), QByteArrayList({
                                      "BEGIN:VEVENT",
                                      "UID:okurimo-x-20060502",
                                      "DTSTAMP:20060502T010203Z",
                                      "DTSTART;VALUE=DATE:20060502",
                                      "DTEND;VALUE=DATE:20060503",
                                      "SUMMARY:歯医者\\, 10時",
                                      "TRANSP:TRANSPARENT",
                                      "LAST-MODIFIED:20060501T213000Z",
                                      "SEQUENCE:199834200",
                                      "END:VEVENT",
                                  }));
        QVERIFY(!event.contains("\n\n"));
        // Equal counts mean that each LF has its CR before it, which the unfolded comparison above
        // cannot show.
        QCOMPARE(event.count("\r\n"), event.count('\n'));
    }

    // The number is the seconds from the start of 2000 in UTC, held between 0 and 2147483647. A
    // later change therefore never gives a smaller number, and the value fits a signed 32-bit
    // integer.
    void sequenceGrowsWithTheChangeTime_data() {
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<qint64>("sequence");
        QTest::newRow("start of 2000")
            << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC) << qint64{0};
        QTest::newRow("before 2000 is 0")
            << QDateTime(QDate(1999, 6, 1), QTime(0, 0), Qt::UTC) << qint64{0};
        QTest::newRow("one second later")
            << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1), Qt::UTC) << qint64{1};
        // 2147483647 seconds are a little over 68 years, so times from 2068 on reach the upper
        // limit and share one number.
        QTest::newRow("after 2068 stays at the largest SEQUENCE")
            << QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC) << qint64{2147483647};
    }
    void sequenceGrowsWithTheChangeTime() {
        QFETCH(QDateTime, modified);
        QFETCH(qint64, sequence);
        QCOMPARE(IcsSequence(modified), sequence);
    }

    void decodesSchedulesMarkingWhatIsNoCp932_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Shift-JIS") << QByteArray("\x89\xef\x8b\x63") << u"会議"_qs << false;
        QTest::newRow("half-width katakana")
            << QByteArray("\xb6\xb2\xb7\xde") << u"ｶｲｷﾞ"_qs << false;
        // These two bytes decode to the full-width tilde U+FF5E, as in Microsoft's CP932, and not
        // to the wave dash U+301C of other Shift-JIS tables.
        QTest::newRow("wave dash as CP932 holds it") << QByteArray("\x81\x60") << u"～"_qs << false;
        // A blank cannot be the second byte of a character, so the lead byte alone is replaced and
        // the blank is kept.
        QTest::newRow("a cut character in the middle")
            << QByteArray("a\x89 b") << u"a\uFFFD b"_qs << true;
        QTest::newRow("a lead byte at the end") << QByteArray("a\x89") << u"a\uFFFD"_qs << true;
        QTest::newRow("bytes CP932 leaves unassigned")
            << QByteArray("\x80\xa0\xfd") << u"\uFFFD\uFFFD\uFFFD"_qs << true;
        // The two bytes form one well-shaped code without a character, so they give one U+FFFD
        // together, and the x behind them is read normally.
        QTest::newRow("an unassigned double-byte code")
            << QByteArray("\xeb\x40x") << u"\uFFFDx"_qs << true;
        // The literal is split because a hex escape takes in every hex digit that follows: the
        // letter b would otherwise become part of it.
        QTest::newRow("a control character") << QByteArray(
                                                    "a\x1b"
                                                    "b")
                                             << u"a\uFFFDb"_qs << true;
        QTest::newRow("tab and a lone CR stay") << QByteArray("a\tb\rc") << u"a\tb\rc"_qs << false;
    }
    void decodesSchedulesMarkingWhatIsNoCp932() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, replaced);
        // Starts as the opposite of what is expected, so a decoder that never sets the flag fails
        // in either case.
        bool wasReplaced = !replaced;
        QCOMPARE(DecodeScheduleText(bytes, &wasReplaced), text);
        QCOMPARE(wasReplaced, replaced);
    }

    // The rows are inputs without an expected value, because the test computes it from the decoder
    // and the escaper, which have tests of their own above.
    void writesTheValueStraightFromTheBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A view made from a plain literal ends at its first zero byte, so a row that contains one
        // has to give its length itself.
        const auto row = [](const char* name, QByteArrayView bytes) {
            QTest::newRow(name) << bytes.toByteArray();
        };
        row("empty", "");
        row("ASCII with every escaped character", "a\\b;c,d\te");
        row("line breaks: CR LF, lone CR and LF, CR CR LF, LF CR", "a\r\nb\rc\nd\r\r\ne\n\rf");
        // The replaced control stands between CR and LF, so the two are separate line breaks and
        // must not be joined into one.
        row("a CR then a control then LF", "a\r\x01\nb");
        row("a CR then a lone lead byte then LF", "a\r\x81\nb");
        row("a CR at the end then a cut lead byte", "a\r\x81");
        // The row starts with a zero byte, hence the explicit 30: 29 control characters, leaving
        // out tab, LF and CR, and then DEL.
        row("every control the cleaning replaces, and DEL",
            QByteArrayView("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12"
                           "\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7f",
                           30));
        row("half-width katakana", "\xa1\xb6\xb2\xb7\xde\xdf");
        row("single bytes CP932 leaves unassigned", "\x80\xa0\xfd\xfe\xff");
        row("first lead byte range 0x81-0x9F", "\x81\x40\x81\x7e\x81\x80\x81\xfc\x9f\x40\x9f\xfc");
        row("second lead byte range 0xE0-0xEF", "\xe0\x40\xea\xa4\xed\x40\xee\xfc\xef\x40");
        row("the user-defined area 0xF0-0xF9", "\xf0\x40\xf0\xfc\xf5\x80\xf9\x40\xf9\xfc");
        row("IBM extensions 0xFA-0xFC", "\xfa\x40\xfa\x5c\xfb\xfc\xfc\x4b\xfc\xfc");
        row("NEC special characters", "\x87\x40\x87\x54\x87\x9c");
        // The second byte of these characters is 0x5C, the code of a backslash. It belongs to the
        // character and must not be escaped, while the comma at the end is a real one and must be.
        row("a backslash and a comma byte as second byte: 表 ソ 能", "\x95\x5c\x83\x5c\x94\x5c,");
        row("look-alike characters: wave dash, full-width tilde, minus, yen",
            "\x81\x60\x81\x7c\x81\x8f\x81\x5c\x81\x61\x5c\x7e");
        row("unassigned double-byte codes", "\xeb\x40\x85\x40\x86\x9f\xef\xfc\x81\xad");
        // 0x20, 0x7F, 0x0A and 0x3F lie outside the range of second bytes, so they have to be read
        // as characters of their own after the lead byte has been replaced.
        row("a lead byte the next byte cannot follow", "\x89 b\x81\x7f\xe0\x0a\x9f\x3f");
        // 0x89 can be both a lead byte and a second byte, so pairs can be told only by reading
        // from the left: the first two bytes belong together and 0xEF is left over.
        row("a lead byte before a lead byte and a pair", "\x89\x89\xef");
        // The semicolon and the comma cannot follow 0x81 and still need their escape. 0x5C can
        // follow it, so there the backslash byte is half of a character.
        row("a lone lead byte before an escaped character", "\x81;\x81\\\x81,");
        row("a lead byte at the end", "\x89\xef\x89");
        row("only a lead byte", "\xfc");
    }
    void writesTheValueStraightFromTheBytes() {
        QFETCH(QByteArray, bytes);
        bool replaced = false;
        // Both buffers start with the property name, which shows that the functions append to what
        // is there instead of replacing it.
        QByteArray expected = "SUMMARY:";
        AppendEscapedIcsText(expected, DecodeScheduleText(bytes, &replaced));
        QByteArray got = "SUMMARY:";
        // The direct path reports by its return value what the decoder reports through its flag,
        // so the export can count replaced texts the same way on both paths.
        QCOMPARE(AppendScheduleTextAsIcsText(got, bytes), replaced);
        QCOMPARE(got, expected);
    }

    // Every pair of bytes, alone, between ASCII and after a lead byte: each lead byte with each
    // second byte, and each byte left alone.
    void writesEveryPairOfBytesAsTheDecodedText() {
        // Differences are collected as hex and compared with an empty list at the end, so one
        // failing run names every input that differs instead of stopping at the first.
        QByteArrayList differing;
        for (int first = 0; first < 256; ++first) {
            for (int second = 0; second < 256; ++second) {
                const QByteArray pair{static_cast<char>(first), static_cast<char>(second)};
                for (const QByteArray& bytes : {pair, "a" + pair + "\r", "\x81" + pair}) {
                    bool replaced = false;
                    QByteArray expected;
                    AppendEscapedIcsText(expected, DecodeScheduleText(bytes, &replaced));
                    QByteArray got;
                    if (AppendScheduleTextAsIcsText(got, bytes) != replaced || got != expected) {
                        differing += bytes.toHex();
                    }
                }
            }
        }
        QCOMPARE(differing, QByteArrayList());
    }

    void exportsTheDaysOfEveryMonthFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // May 2006 begins on a Monday (cell 1), January 2001 and November 200 share a name,
        // which is read as the month nearer today.
        SetFixedLocalDate(LocalDate{2006, 5, 2});
        // The files are written out of date order, while the events are expected sorted by date,
        // 2001 first.
        WriteFile(dir.filePath("FNo20065"),
                  MonthWithTexts(1, {{2, "\x89\xef\x8b\x63"}, {31, "end"}}));
        WriteFile(dir.filePath("FNo200612"), MonthWithTexts(5, {{25, "xmas"}}));
        WriteFile(dir.filePath("FNo20011"), MonthWithTexts(1, {{1, "either"}}));
        // This goes into the file of May 2007, whose 1st is a Tuesday in cell 2: cell 3 is the
        // 2nd, and cells 0 and 36 belong to no day. Texts there are counted but make no event.
        std::array<QByteArray, kGridCells> outside;
        outside[0] = "Sunday 30 April is no day of May";
        // Ends in a lead byte without its partner, which gives the expected U+FFFD and the one
        // replaced text.
        outside[3] = "a\x89";
        outside[36] = "cell 36 is after the 31st";
        WriteFile(dir.filePath("FNo20075"), FormatMonthFile(outside));
        const QDateTime modified(QDate(2006, 5, 1), QTime(12, 0), Qt::UTC);
        SetModified(dir.filePath("FNo20065"), modified);

        const FolderEvents events = CollectFolderEvents(QFile::encodeName(dir.path()));
        QStringList got;
        for (const DayEvent& event : events.events) {
            got += QStringLiteral("%1-%2-%3 %4")
                       .arg(event.year)
                       .arg(event.month)
                       .arg(event.day)
                       .arg(event.summary);
        }
        // The date is released before the first check, as a failing one returns and would leave
        // later tests with a fixed today.
        SetFixedLocalDate(std::nullopt);
        QCOMPARE(got, QStringList({u"2001-1-1 either"_qs, u"2006-5-2 会議"_qs, u"2006-5-31 end"_qs,
                                   u"2006-12-25 xmas"_qs, u"2007-5-2 a\uFFFD"_qs}));
        // Index 1 is 2 May 2006, the first event from the file whose change time was set: events
        // take the time of their month file.
        QCOMPARE(events.events[1].modified, modified);
        QCOMPARE(events.textsOutsideMonth, 2);
        QCOMPARE(events.textsReplaced, 1);
        QCOMPARE(events.skipped.size(), size_t{0});
        QCOMPARE(events.ambiguous.size(), size_t{1});
        QCOMPARE(events.ambiguous[0].name, QByteArray("FNo20011"));
        // The name 20011 can be split as 2001 and 1 or as 200 and 11. The reading that was not
        // chosen is reported, so that the user can be told of it.
        QCOMPARE(events.ambiguous[0].other.year, 200);
        QCOMPARE(events.ambiguous[0].other.month, 11);
    }

    void skipsMonthFilesItCannotRead() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteFile(dir.filePath("FNo20065"), MonthWithTexts(1, {{2, "x"}}));
        QFile big(dir.filePath("FNo20066"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that has to be refused. Resizing gives the
        // file its length without writing the data.
        QVERIFY(big.resize(kDataFileSizeLimit + 1));
        big.close();
        const FolderEvents events = CollectFolderEvents(QFile::encodeName(dir.path()));
        // The unreadable file is listed with its reason and does not keep the events of the other
        // file from being collected.
        QCOMPARE(events.events.size(), size_t{1});
        QCOMPARE(events.skipped.size(), size_t{1});
        QCOMPARE(events.skipped[0].reason, SkipReason::TooLarge);
    }

    // The export written as it goes is the calendar of the folder's events, with what it left
    // out told alike.
    void writesAsItGoesWhatTheEventsGive_data() {
        QTest::addColumn<QByteArray>("calendarId");
        QTest::newRow("an id") << QByteArray("0123456789abcdef");
        // With 90 characters the UID line has 12 + 90 + 9 = 111 octets and must be folded; with
        // the 16 of the first row it has 37 and fits.
        QTest::newRow("an id that folds the UID line") << QByteArray(90, 'f');
    }
    void writesAsItGoesWhatTheEventsGive() {
        QFETCH(QByteArray, calendarId);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SetFixedLocalDate(LocalDate{2006, 5, 2});
        // A unit of 8 bytes becomes 13 octets once it is converted and its three special
        // characters are escaped, so the 20 units give 260 octets. The line folds several times,
        // with characters and escapes of different lengths near the folds.
        const QByteArray long932 = QByteArray("\x89\xef\x8b\x63, ;\\").repeated(20);
        WriteFile(dir.filePath("FNo20065"),
                  MonthWithTexts(1, {{2, long932},
                                     {3, "a\x89 b\x1b\x7f\tc"},
                                     {4, "\xb6\xb2\xb7\xde\x81\x60\xf0\x40"},
                                     {5, "cut\x89"},
                                     {31, QByteArray("\x82\xa0").repeated(40)}}));
        WriteFile(dir.filePath("FNo20011"), MonthWithTexts(1, {{1, "either"}}));
        WriteFile(dir.filePath("FNo999912"), MonthWithTexts(3, {{30, "x"}, {31, "last day"}}));
        // June 2006 begins on a Thursday in cell 4, so cell 10 is the 7th and cell 0 no day. The
        // 7th holds an unassigned code and is the third replaced text, after 3 and 5 May.
        std::array<QByteArray, kGridCells> outside;
        outside[0] = "no day";
        outside[10] = "\xeb\x40";
        WriteFile(dir.filePath("FNo20066"), FormatMonthFile(outside));
        SetModified(dir.filePath("FNo20065"), QDateTime(QDate(2006, 5, 1), QTime(12, 0), Qt::UTC));
        SetModified(dir.filePath("FNo20066"), QDateTime(QDate(2006, 6, 1), QTime(9, 30), Qt::UTC));
        const QByteArray folder = QFile::encodeName(dir.path());

        const FolderEvents events = CollectFolderEvents(folder);
        QByteArray pieces;
        // The pieces are joined in the order they arrive; their number and sizes are left open, as
        // the joined bytes are what counts.
        const WrittenFolderCalendar written =
            WriteFolderCalendar(folder, calendarId, kStamp, [&](QByteArrayView piece) {
                pieces += piece;
                return true;
            });
        // Both runs must have finished before this, because each needs the same today to settle
        // which month FNo20011 means.
        SetFixedLocalDate(std::nullopt);
        QVERIFY(written.written);
        QCOMPARE(pieces, FormatFolderCalendar(events, calendarId, kStamp));
        QCOMPARE(written.events, static_cast<int>(events.events.size()));
        QCOMPARE(written.leftOut.textsReplaced, events.textsReplaced);
        // Checked against a fixed number too, as two paths that miscount alike would pass the
        // comparison above.
        QCOMPARE(written.leftOut.textsReplaced, 3);
        QCOMPARE(written.leftOut.textsOutsideMonth, events.textsOutsideMonth);
        QCOMPARE(written.leftOut.ambiguous.size(), events.ambiguous.size());
        QVERIFY(pieces.contains("DURATION:P1D"));
    }

    void keepsUidsOverTwoExports() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        WriteFile(dir.filePath("FNo20065"), MonthWithTexts(1, {{2, "a"}, {3, "b"}}));
        // The first call finds no id in the folder and creates one; the second call further down
        // has to return the same.
        const std::optional<QByteArray> id = LoadOrCreateCalendarId(folder);
        QVERIFY(id.has_value());
        const QByteArray first = FormatFolderCalendar(CollectFolderEvents(folder), *id, kStamp);

        // The text of the 3rd changes and a day is added; the stamp is a later one.
        WriteFile(dir.filePath("FNo20065"), MonthWithTexts(1, {{2, "a"}, {3, "c"}, {4, "d"}}));
        const std::optional<QByteArray> again = LoadOrCreateCalendarId(folder);
        QCOMPARE(again, id);
        const QByteArray second =
            FormatFolderCalendar(CollectFolderEvents(folder), *again, kStamp.addDays(1));
        const QByteArrayList firstUids = LinesStarting(first, "UID:");
        const QByteArrayList secondUids = LinesStarting(second, "UID:");
        QCOMPARE(firstUids.size(), 2);
        // The 2nd and 3rd keep their UIDs although the text of the 3rd, the stamp and the number
        // of events changed. A calendar program can then update known events instead of adding
        // them twice.
        QCOMPARE(secondUids.mid(0, 2), firstUids);
        // A UID is made of the folder's id and the date, so it depends neither on the text nor on
        // the stamp.
        QCOMPARE(secondUids[0], "UID:okurimo-" + *id + "-20060502");

        QTemporaryDir other;
        QVERIFY(other.isValid());
        const std::optional<QByteArray> otherId =
            LoadOrCreateCalendarId(QFile::encodeName(other.path()));
        QVERIFY(otherId.has_value());
        // Two folders may hold the same dates, and their events stay distinct through the id
        // alone.
        QVERIFY(*otherId != *id);
    }

    // Making a new id over a damaged one would change every UID of the folder. The call gives no
    // id instead, and the file must keep its bytes.
    void leavesADamagedIdFileAsItIs() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteFile(dir.filePath(kCalendarIdFileName), "not an id\r\n");
        QCOMPARE(LoadOrCreateCalendarId(QFile::encodeName(dir.path())), std::nullopt);
        QCOMPARE(Contents(dir.filePath(kCalendarIdFileName)), QByteArray("not an id\r\n"));
        // Also rules out that a second file, such as a new id under another name, was left in the
        // folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{kCalendarIdFileName});
    }

    void writesACalendarAroundTheEvents() {
        // With no events the calendar is the bare frame, so the comparison covers the header lines
        // and their order.
        const QByteArray calendar = FormatIcsCalendar({});
        QCOMPARE(Unfolded(calendar), QByteArrayList({
                                         "BEGIN:VCALENDAR",
                                         "VERSION:2.0",
                                         "PRODID:-//Okurimo developers//Okurimo//JA",
                                         "CALSCALE:GREGORIAN",
                                         "X-WR-CALNAME:Okurimo",
                                         "END:VCALENDAR",
                                     }));
    }
};

// None of these tests shows a window, so a main function without a GUI application is enough. The
// moc file has to be included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestIcsWriter)
#include "tst_icswriter.moc"
