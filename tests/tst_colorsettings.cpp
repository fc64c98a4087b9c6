// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

#include "core/ColorSettings.h"
#include "core/DataFile.h"
#include "support/ChildProcess.h"
#include "support/FileContents.h"

namespace {

// Checks how the settings file "setini" in the current folder is read into the colour and option
// globals and written back. Lines one and two hold the background and today codes; a 1 on lines
// three to five switches on holiday marking, era and 六曜. Each row starts in a new folder with
// reset globals, calls a load or save function and compares the globals or the exact bytes.
// Several tests also compare the folder listing, where a leftover temporary file would show. main
// doubles as the child program for the test that needs a process with fewer rights.
QList<int> Rgb(RgbColor color) {
    return {color.r, color.g, color.b};
}

// White and pink are what a missing file gives; black is what today gets when the file is there
// but its second line selects no colour.
const QList<int> kWhite{255, 255, 255};
const QList<int> kPink{255, 0, 255};
const QList<int> kBlack{0, 0, 0};

}  // namespace

class TestColorSettings : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void packsAsTheWindowLayerTakesColours_data();
    void packsAsTheWindowLayerTakesColours();
    void loadsTheTwoCodes_data();
    void loadsTheTwoCodes();
    void savedCodesLoadAtTheNextStart_data();
    void savedCodesLoadAtTheNextStart();
    void failedSaveLeavesEverythingAsItWas();
    void loadsTheHolidayMarking_data();
    void loadsTheHolidayMarking();
    void readingLeavesTheFileAlone_data();
    void readingLeavesTheFileAlone();
    void markingSaveKeepsTheColourLines_data();
    void markingSaveKeepsTheColourLines();
    void colourSaveKeepsTheMarking_data();
    void colourSaveKeepsTheMarking();
    void failedMarkingSaveLeavesEverythingAsItWas();
    void loadsTheEraAndRokuyoLines_data();
    void loadsTheEraAndRokuyoLines();
    void optionSaveKeepsTheOtherLines_data();
    void optionSaveKeepsTheOtherLines();
    void markingSaveRefusesAFileItCannotRead();
    void markingSaveLeavesAFileAboveTheLimitAlone();

  private:
    // The current folder during a test. Replacing the pointer in init deletes the previous folder
    // with everything in it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Runs before each data row, not once per test function. The settings functions use the relative
// name "setini", so the current folder has to be changed first. The globals outlive a row, so
// without the reset one row's colours and options would show in the next.
void TestColorSettings::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    ResetColorSettingsState();
}

void TestColorSettings::packsAsTheWindowLayerTakesColours_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<unsigned>("packed");

    QTest::newRow("black") << 0 << 0 << 0 << 0x000000u;
    QTest::newRow("red is the low byte") << 255 << 0 << 0 << 0x0000FFu;
    QTest::newRow("blue is the high byte") << 0 << 0 << 255 << 0xFF0000u;
    // 190 is 0xBE and belongs in the third byte; with red and blue swapped the result would be
    // 0xFFFFBE.
    QTest::newRow("light yellow") << 255 << 255 << 190 << 0xBEFFFFu;
    QTest::newRow("each component in its byte") << 1 << 2 << 3 << 0x030201u;
    // 257 is 0x101 and keeps 0x01, -1 keeps 0xFF and 511 is 0x1FF and keeps 0xFF. Without the
    // masking, the extra bits would run into the neighbouring components.
    QTest::newRow("components keep their low byte only") << 257 << -1 << 511 << 0xFFFF01u;
}

void TestColorSettings::packsAsTheWindowLayerTakesColours() {
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(unsigned, packed);

    QCOMPARE(PackColorRef(RgbColor{r, g, b}), packed);
}

void TestColorSettings::loadsTheTwoCodes_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QList<int>>("background");
    QTest::addColumn<QList<int>>("today");

    // A missing file and an empty one differ in today's colour: pink without a file, black when
    // the file is there but has no second code.
    QTest::newRow("no file gives the defaults") << false << QByteArray() << kWhite << kPink;
    QTest::newRow("light green and white")
        << true << QByteArray("2\r\n5\r\n") << QList<int>{237, 250, 240} << kWhite;
    QTest::newRow("light yellow and black from LF line ends")
        << true << QByteArray("3\n4\n") << QList<int>{255, 255, 190} << QList<int>{0, 0, 0};
    QTest::newRow("code 0 gives the default background")
        << true << QByteArray("0\r\n3\r\n") << kWhite << QList<int>{160, 160, 160};
    QTest::newRow("a single line leaves today's number black")
        << true << QByteArray("4\r\n") << QList<int>{239, 239, 239} << kBlack;
    QTest::newRow("an empty file gives the default background and a black today")
        << true << QByteArray() << kWhite << kBlack;
    // The empty line still counts as the first one, so the 2 selects today's colour and not the
    // background.
    QTest::newRow("an empty first line gives the default background")
        << true << QByteArray("\r\n2\r\n") << kWhite << QList<int>{0, 255, 255};
    // Reading skips leading white space and stops at the first character that is no digit, so " 5"
    // and "5x" both give 5.
    QTest::newRow("leading blanks and trailing letters are read past")
        << true << QByteArray(" 5\r\n5x\r\n") << QList<int>{224, 192, 224} << kWhite;
    QTest::newRow("a tab before the code is white space")
        << true << QByteArray("\t3\r\n\t3\r\n") << QList<int>{255, 255, 190}
        << QList<int>{160, 160, 160};
    QTest::newRow("codes outside 1 to 5 give the default background and a black today")
        << true << QByteArray("-1\r\n6\r\n") << kWhite << kBlack;
    QTest::newRow("a today code 0 is black")
        << true << QByteArray("2\r\n0\r\n") << QList<int>{237, 250, 240} << kBlack;
    QTest::newRow("letters give the default background and a black today")
        << true << QByteArray("abc\r\nx\r\n") << kWhite << kBlack;
    // Neither number fits in 32 bits. They end up like other codes outside 1 to 5, and the load
    // still sets both colours.
    QTest::newRow("huge numbers give the default background and a black today")
        << true << QByteArray("99999999999\r\n-99999999999\r\n") << kWhite << kBlack;
    // One read takes at most 19 characters. The first takes eighteen zeros and the 3, which gives
    // light yellow; the second takes the 5 that is left, which gives white. The line with the 2 is
    // not used as a colour.
    QTest::newRow("a first line of 20 characters goes on into the second value")
        << true << QByteArray("00000000000000000035\r\n2\r\n") << QList<int>{255, 255, 190}
        << kWhite;
    // The CR LF counts as one character here, so 18 digits and the line end make 19 and fit.
    // Counted as two, the end of the line would be left for the second read and today would be
    // black instead of light blue.
    QTest::newRow("a first line of 18 characters and CR LF fits in one read")
        << true << QByteArray("000000000000000003\r\n2\r\n") << QList<int>{255, 255, 190}
        << QList<int>{0, 255, 255};
    // The whole file is one line that starts with 3. The 4 behind the CR is skipped like other
    // trailing text, and with no second line today is black.
    QTest::newRow("a lone CR is no line end")
        << true << QByteArray("3\r4\r") << QList<int>{255, 255, 190} << kBlack;
}

void TestColorSettings::loadsTheTwoCodes() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, contents);
    QFETCH(QList<int>, background);
    QFETCH(QList<int>, today);
    if (fileExists) {
        WriteFile("setini", contents);
    }

    LoadColorSettings();

    QCOMPARE(Rgb(g_backgroundColor), background);
    QCOMPARE(Rgb(g_todayColor), today);
}

void TestColorSettings::savedCodesLoadAtTheNextStart_data() {
    QTest::addColumn<int>("backgroundCode");
    QTest::addColumn<int>("todayCode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("background");
    QTest::addColumn<QList<int>>("today");

    QTest::newRow("light yellow and black")
        << 3 << 4 << QByteArray("3\r\n4\r\n") << QList<int>{255, 255, 190} << QList<int>{0, 0, 0};
    QTest::newRow("the dialog's first choice")
        << 1 << 1 << QByteArray("1\r\n1\r\n") << kWhite << kPink;
    QTest::newRow("grey in both groups") << 4 << 3 << QByteArray("4\r\n3\r\n")
                                         << QList<int>{239, 239, 239} << QList<int>{160, 160, 160};
    QTest::newRow("light pink and white")
        << 5 << 5 << QByteArray("5\r\n5\r\n") << QList<int>{224, 192, 224} << kWhite;
}

void TestColorSettings::savedCodesLoadAtTheNextStart() {
    QFETCH(int, backgroundCode);
    QFETCH(int, todayCode);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, background);
    QFETCH(QList<int>, today);
    // The old file is longer than each of the new ones, so bytes left over from it would show up
    // in the comparison. Its third line is not a 1, so the save has no marking to keep and writes
    // two lines.
    WriteFile("setini", "2\r\n2\r\nand more than the program writes\r\n");

    QVERIFY(SaveColorSettings(backgroundCode, todayCode));
    QCOMPARE(Contents("setini"), bytes);
    // Hidden entries are listed as well, so a temporary file left beside "setini" fails the
    // comparison whatever its name.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});

    LoadColorSettings();
    QCOMPARE(Rgb(g_backgroundColor), background);
    QCOMPARE(Rgb(g_todayColor), today);
}

// A folder with something in it can be neither written as a file nor replaced by renaming a file
// over it, so the save fails whatever rights the test runs with.
void TestColorSettings::failedSaveLeavesEverythingAsItWas() {
    QVERIFY(QDir().mkdir("setini"));
    WriteFile("setini/inside", "kept");
    // A folder in place of the file loads as the defaults. Codes 3 and 4 would give light yellow
    // and black, so a failed save that still changed the globals would be seen below.
    LoadColorSettings();

    QVERIFY(!SaveColorSettings(3, 4));

    QCOMPARE(QDir("setini").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"inside"});
    QCOMPARE(Contents("setini/inside"), QByteArray("kept"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});
    QCOMPARE(Rgb(g_backgroundColor), kWhite);
    QCOMPARE(Rgb(g_todayColor), kPink);
}

// The third line marks holidays only when its text is exactly 1; the line end may be CR LF, LF or
// missing. That is stricter than the colour lines, where blanks before the number and letters
// after it are read past.
void TestColorSettings::loadsTheHolidayMarking_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QList<int>>("background");

    QTest::newRow("no file is off") << false << QByteArray() << false << kWhite;
    QTest::newRow("two lines are off")
        << true << QByteArray("3\r\n4\r\n") << false << QList<int>{255, 255, 190};
    QTest::newRow("a third line 1 is on")
        << true << QByteArray("3\r\n4\r\n1\r\n") << true << QList<int>{255, 255, 190};
    QTest::newRow("a third line 1 with LF is on")
        << true << QByteArray("2\n1\n1\n") << true << QList<int>{237, 250, 240};
    QTest::newRow("a third line 1 without a line end is on")
        << true << QByteArray("1\r\n1\r\n1") << true << kWhite;
    QTest::newRow("a third line 0 is off")
        << true << QByteArray("1\r\n1\r\n0\r\n") << false << kWhite;
    QTest::newRow("a third line 11 is off")
        << true << QByteArray("1\r\n1\r\n11\r\n") << false << kWhite;
    QTest::newRow("a blank before the 1 is off")
        << true << QByteArray("1\r\n1\r\n 1\r\n") << false << kWhite;
    QTest::newRow("a letter after the 1 is off")
        << true << QByteArray("1\r\n1\r\n1x\r\n") << false << kWhite;
    // The empty line keeps its place as the third one, so the 1 behind it is on the fourth line
    // and does not mark holidays.
    QTest::newRow("an empty third line and a fourth 1 are off")
        << true << QByteArray("1\r\n1\r\n\r\n1\r\n") << false << kWhite;
    QTest::newRow("a 1 on the second line is a colour, not marking")
        << true << QByteArray("1\r\n1\r\n") << false << kWhite;
}

void TestColorSettings::loadsTheHolidayMarking() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, contents);
    QFETCH(bool, marked);
    QFETCH(QList<int>, background);
    if (fileExists) {
        WriteFile("setini", contents);
    }

    LoadColorSettings();

    QCOMPARE(g_markHolidays, marked);
    QCOMPARE(Rgb(g_backgroundColor), background);
}

// LF line ends are among the rows because a save would turn them into CR LF; a load that wrote the
// file back would be noticed.
void TestColorSettings::readingLeavesTheFileAlone_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("two lines as every existing file") << QByteArray("3\r\n4\r\n");
    QTest::newRow("two LF lines") << QByteArray("3\n4\n");
    QTest::newRow("a marking line") << QByteArray("3\r\n4\r\n1\r\n");
    QTest::newRow("era and 六曜 lines") << QByteArray("3\r\n4\r\n0\r\n1\r\n1\r\n");
}

void TestColorSettings::readingLeavesTheFileAlone() {
    QFETCH(QByteArray, contents);
    WriteFile("setini", contents);

    LoadColorSettings();

    QCOMPARE(Contents("setini"), contents);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});
}

// The expected bytes follow one form whatever the old file looked like: CR LF line ends, a single
// digit for each colour, and a third line when marking is on.
void TestColorSettings::markingSaveKeepsTheColourLines_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("on adds the third line")
        << true << QByteArray("3\r\n4\r\n") << true << QByteArray("3\r\n4\r\n1\r\n");
    QTest::newRow("off leaves two lines")
        << true << QByteArray("3\r\n4\r\n1\r\n") << false << QByteArray("3\r\n4\r\n");
    // The default colours have to be written out as codes 1 and 1. Once the file exists, a missing
    // second code no longer means pink but black, so leaving the lines out would change today's
    // colour at the next start.
    QTest::newRow("on from no file keeps the default colours")
        << false << QByteArray() << true << QByteArray("1\r\n1\r\n1\r\n");
    QTest::newRow("off from no file writes the default colours")
        << false << QByteArray() << false << QByteArray("1\r\n1\r\n");
    // The first line reads as 5 and the second as 2. The blank, the letter and the LF line ends
    // are not carried over.
    QTest::newRow("colour lines are written as the codes they select")
        << true << QByteArray(" 5x\n2\n") << true << QByteArray("5\r\n2\r\n1\r\n");
    // The next start shows what this one showed: the default background and a black today.
    QTest::newRow("lines that select no colour are written as the colours they gave")
        << true << QByteArray("0\r\nabc\r\n") << true << QByteArray("1\r\n0\r\n1\r\n");
    // The fourth line is not a 1, so it counts as an option that is off, and an option that is off
    // at the end of the file gets no line.
    QTest::newRow("a fourth line goes")
        << true << QByteArray("2\r\n3\r\n1\r\nmore\r\n") << true << QByteArray("2\r\n3\r\n1\r\n");
}

void TestColorSettings::markingSaveKeepsTheColourLines() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, contents);
    QFETCH(bool, mark);
    QFETCH(QByteArray, bytes);
    if (fileExists) {
        WriteFile("setini", contents);
    }

    QVERIFY(SaveHolidayMarking(mark));

    QCOMPARE(Contents("setini"), bytes);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});
    // Loading the new file proves that the bytes mean to the reader what the save was asked for.
    LoadColorSettings();
    QCOMPARE(g_markHolidays, mark);
}

// The file decides, not what the window shows: the window may still show a colour saved over.
void TestColorSettings::colourSaveKeepsTheMarking_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("shownMarking");
    QTest::addColumn<QByteArray>("bytes");

    // The global says off while the file says on. A save that took the marking from the global
    // would drop the third line.
    QTest::newRow("a marking file stays marking")
        << QByteArray("2\r\n2\r\n1\r\n") << false << QByteArray("3\r\n4\r\n1\r\n");
    // The reverse case: the global says on, and a save that trusted it would add a third line.
    QTest::newRow("a two-line file stays two lines")
        << QByteArray("2\r\n2\r\n") << true << QByteArray("3\r\n4\r\n");
    // A 0 at the end means the same as no line at all, so the save leaves it out.
    QTest::newRow("a third line that does not mark goes")
        << QByteArray("2\r\n2\r\n0\r\n") << false << QByteArray("3\r\n4\r\n");
    // Here the 0 has to stay, because the options are told apart by line number: without it the
    // era's 1 would move up to the third line and mark holidays.
    QTest::newRow("the era and 六曜 lines stay") << QByteArray("2\r\n2\r\n0\r\n1\r\n1\r\n") << false
                                                 << QByteArray("3\r\n4\r\n0\r\n1\r\n1\r\n");
}

void TestColorSettings::colourSaveKeepsTheMarking() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, shownMarking);
    QFETCH(QByteArray, bytes);
    WriteFile("setini", contents);
    // Set directly, without a load, so that the global and the file can disagree.
    g_markHolidays = shownMarking;

    QVERIFY(SaveColorSettings(3, 4));

    QCOMPARE(Contents("setini"), bytes);
}

// The marking save needs the colour lines of the old file before it can write, so a folder in its
// place may stop it at reading or at writing. Either way it has to return false and leave the
// folder and the file inside as they were.
void TestColorSettings::failedMarkingSaveLeavesEverythingAsItWas() {
    QVERIFY(QDir().mkdir("setini"));
    WriteFile("setini/inside", "kept");

    QVERIFY(!SaveHolidayMarking(true));

    QCOMPARE(QDir("setini").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"inside"});
    QCOMPARE(Contents("setini/inside"), QByteArray("kept"));
}

void TestColorSettings::loadsTheEraAndRokuyoLines_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("era");
    QTest::addColumn<bool>("rokuyo");

    QTest::newRow("two lines are all off") << QByteArray("3\r\n4\r\n") << false << false << false;
    QTest::newRow("three lines leave the era and 六曜 off")
        << QByteArray("3\r\n4\r\n1\r\n") << true << false << false;
    QTest::newRow("a fourth line 1 shows the era")
        << QByteArray("3\r\n4\r\n0\r\n1\r\n") << false << true << false;
    QTest::newRow("a fifth line 1 shows the 六曜")
        << QByteArray("3\r\n4\r\n0\r\n0\r\n1\r\n") << false << false << true;
    QTest::newRow("all three on, LF line ends, no last line end")
        << QByteArray("3\n4\n1\n1\n1") << true << true << true;
    // Only a 1 switches an option on; a 2 is off, and the line behind it is still read as the
    // fifth.
    QTest::newRow("a fourth line 2 is off")
        << QByteArray("3\r\n4\r\n1\r\n2\r\n1\r\n") << true << false << true;
    // The first read takes 19 characters and leaves "1" as the second line. The 4 thereby becomes
    // the third line, which does not mark, and the two lines with 1 become the fourth and fifth,
    // so era and 六曜 are on.
    QTest::newRow("a long first line shifts the lines it runs into")
        << QByteArray("12345678901234567891\r\n4\r\n1\r\n1\r\n") << false << true << true;
}

void TestColorSettings::loadsTheEraAndRokuyoLines() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, marked);
    QFETCH(bool, era);
    QFETCH(bool, rokuyo);
    WriteFile("setini", contents);

    LoadColorSettings();

    QCOMPARE(g_markHolidays, marked);
    QCOMPARE(g_showEra, era);
    QCOMPARE(g_showRokuyo, rokuyo);
}

// A save writes the two colour lines and then the options up to the last one that is on. An option
// that is off before that point gets a 0, so that the lines behind it keep their numbers.
void TestColorSettings::optionSaveKeepsTheOtherLines_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("era on after two lines marks no holidays")
        << QByteArray("3\r\n4\r\n") << QByteArray("era") << true
        << QByteArray("3\r\n4\r\n0\r\n1\r\n");
    QTest::newRow("era on keeps the marking") << QByteArray("3\r\n4\r\n1\r\n") << QByteArray("era")
                                              << true << QByteArray("3\r\n4\r\n1\r\n1\r\n");
    QTest::newRow("六曜 on after two lines") << QByteArray("3\r\n4\r\n") << QByteArray("rokuyo")
                                             << true << QByteArray("3\r\n4\r\n0\r\n0\r\n1\r\n");
    QTest::newRow("六曜 on from no file")
        << QByteArray() << QByteArray("rokuyo") << true << QByteArray("1\r\n1\r\n0\r\n0\r\n1\r\n");
    QTest::newRow("era off with 六曜 on keeps a 0")
        << QByteArray("3\r\n4\r\n0\r\n1\r\n1\r\n") << QByteArray("era") << false
        << QByteArray("3\r\n4\r\n0\r\n0\r\n1\r\n");
    // The options in the file are 1, 0, 1. With the last one off they are 1, 0, 0, and both zeros
    // at the end go, not just the one that changed.
    QTest::newRow("六曜 off shortens the file to the last option on")
        << QByteArray("3\r\n4\r\n1\r\n0\r\n1\r\n") << QByteArray("rokuyo") << false
        << QByteArray("3\r\n4\r\n1\r\n");
    QTest::newRow("all off is two lines again")
        << QByteArray("3\r\n4\r\n0\r\n1\r\n") << QByteArray("era") << false
        << QByteArray("3\r\n4\r\n");
    QTest::newRow("marking off keeps the era")
        << QByteArray("3\r\n4\r\n1\r\n1\r\n") << QByteArray("holidays") << false
        << QByteArray("3\r\n4\r\n0\r\n1\r\n");
}

void TestColorSettings::optionSaveKeepsTheOtherLines() {
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, option);
    QFETCH(bool, on);
    QFETCH(QByteArray, bytes);
    // Empty contents stand for no file here, so this table cannot express an empty file, which
    // would load with a black today.
    if (!contents.isEmpty()) {
        WriteFile("setini", contents);
    }

    // A name other than era and rokuyo goes to the marking save, so a misspelt option in a row
    // would test the marking instead.
    const bool saved = option == "era"      ? SaveEraShown(on)
                       : option == "rokuyo" ? SaveRokuyoShown(on)
                                            : SaveHolidayMarking(on);

    QVERIFY(saved);
    QCOMPARE(Contents("setini"), bytes);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});
}

// A file that may be written but not read: writing the marking alone would put the default
// colours in place of the user's, so the save is refused. The helper runs as root without the
// right to ignore file permissions, for which a file of mode 0200 is write-only.
void TestColorSettings::markingSaveRefusesAFileItCannotRead() {
    const QStringList wrapper = WithoutFileCapabilities();
    const QString missing = MissingWrapper(wrapper);
    // Without the wrapper, a child running as root could read the file in spite of its mode and
    // the test would prove nothing, so it is skipped with the reason.
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    WriteFile("setini", "3\r\n4\r\n");
    QVERIFY(QFile::setPermissions("setini", QFileDevice::WriteOwner));

    // The child looks for "setini" by its relative name, so it needs this test's folder as its
    // current one. main prints the single word that is compared below.
    const ChildResult child = RunScript(wrapper, "\"$0\" --save-marking", m_folder->path());

    QVERIFY(child.finished);
    QCOMPARE(child.output, QByteArray("refused\n"));
    QCOMPARE(Contents("setini"), QByteArray("3\r\n4\r\n"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});
}

// One byte above kDataFileSizeLimit, the save has to return false. It must neither cut the file
// down to its settings lines nor replace it with the defaults.
void TestColorSettings::markingSaveLeavesAFileAboveTheLimitAlone() {
    QFile file("setini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("3\r\n4\r\n") == 6);
    // Growing the file keeps the six bytes at its start, so the colour lines are still valid and
    // the size alone is the reason for the refusal.
    QVERIFY(file.resize(kDataFileSizeLimit + 1));
    // Closing writes out what is still buffered, so the save meets the file at its full size.
    file.close();

    QVERIFY(!SaveHolidayMarking(true));

    QCOMPARE(QFileInfo("setini").size(), kDataFileSizeLimit + 1);
    // The size and the first six bytes stand for the whole content; the filler behind them is not
    // compared.
    QFile kept("setini");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.read(6), QByteArray("3\r\n4\r\n"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});
}

// A main of its own is needed because the program has a second mode, chosen before Qt Test sees
// the arguments. The mode needs --save-marking as the single argument; otherwise the tests run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--save-marking") == 0) {
        // Tells whether the file could be read at all, so that a child that can read it (the
        // mechanism missing) does not pass for a refusal.
        QFile probe("setini");
        const bool readable = probe.open(QIODevice::ReadOnly);
        const bool saved = SaveHolidayMarking(true);
        // A readable file is reported first, whatever the save returned. So "refused" means both
        // that the file could not be opened for reading and that the save returned false.
        std::fputs(readable ? "readable\n" : saved ? "saved\n" : "refused\n", stdout);
        // The exit code is the same for all three words, so the parent has to go by the output.
        return 0;
    }
    TestColorSettings test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_colorsettings.moc"
