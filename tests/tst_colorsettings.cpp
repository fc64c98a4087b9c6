#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/ColorSettings.h"
#include "support/FileContents.h"

namespace {

QList<int> Rgb(RgbColor color) {
    return {color.r, color.g, color.b};
}

const QList<int> kWhite{255, 255, 255};
const QList<int> kPink{255, 0, 255};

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

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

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
    QTest::newRow("light yellow") << 255 << 255 << 190 << 0xBEFFFFu;
    QTest::newRow("each component in its byte") << 1 << 2 << 3 << 0x030201u;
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

    QTest::newRow("no file gives the defaults") << false << QByteArray() << kWhite << kPink;
    QTest::newRow("light green and white")
        << true << QByteArray("2\r\n5\r\n") << QList<int>{237, 250, 240} << kWhite;
    QTest::newRow("light yellow and black from LF line ends")
        << true << QByteArray("3\n4\n") << QList<int>{255, 255, 190} << QList<int>{0, 0, 0};
    QTest::newRow("code 0 gives the default background")
        << true << QByteArray("0\r\n3\r\n") << kWhite << QList<int>{160, 160, 160};
    QTest::newRow("a single line gives the default today colour")
        << true << QByteArray("4\r\n") << QList<int>{239, 239, 239} << kPink;
    QTest::newRow("an empty file gives the defaults") << true << QByteArray() << kWhite << kPink;
    QTest::newRow("an empty first line gives the default background")
        << true << QByteArray("\r\n2\r\n") << kWhite << QList<int>{0, 255, 255};
    QTest::newRow("leading blanks and trailing letters are read past")
        << true << QByteArray(" 5\r\n5x\r\n") << QList<int>{224, 192, 224} << kWhite;
    QTest::newRow("a tab before the code is white space")
        << true << QByteArray("\t3\r\n\t3\r\n") << QList<int>{255, 255, 190}
        << QList<int>{160, 160, 160};
    QTest::newRow("codes outside 1 to 5 give the defaults")
        << true << QByteArray("-1\r\n6\r\n") << kWhite << kPink;
    QTest::newRow("letters give the defaults")
        << true << QByteArray("abc\r\nx\r\n") << kWhite << kPink;
    QTest::newRow("huge numbers give the defaults")
        << true << QByteArray("99999999999\r\n-99999999999\r\n") << kWhite << kPink;
    QTest::newRow("a first line of 20 characters goes on into the second value")
        << true << QByteArray("00000000000000000035\r\n2\r\n") << QList<int>{255, 255, 190}
        << kWhite;
    QTest::newRow("a first line of 18 characters and CR LF fits in one read")
        << true << QByteArray("000000000000000003\r\n2\r\n") << QList<int>{255, 255, 190}
        << QList<int>{0, 255, 255};
    QTest::newRow("a lone CR is no line end")
        << true << QByteArray("3\r4\r") << QList<int>{255, 255, 190} << kPink;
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
    WriteFile("setini", "2\r\n2\r\nand more than the program writes\r\n");

    QVERIFY(SaveColorSettings(backgroundCode, todayCode));
    QCOMPARE(Contents("setini"), bytes);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"setini"});

    LoadColorSettings();
    QCOMPARE(Rgb(g_backgroundColor), background);
    QCOMPARE(Rgb(g_todayColor), today);
}

void TestColorSettings::failedSaveLeavesEverythingAsItWas() {
    QVERIFY(QDir().mkdir("setini"));
    WriteFile("setini/inside", "kept");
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

QTEST_GUILESS_MAIN(TestColorSettings)
#include "tst_colorsettings.moc"
