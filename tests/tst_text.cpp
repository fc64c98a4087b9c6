// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/CharClass.h"
#include "core/Text.h"

// The converters are kept between calls, so what one call finds must not leak into the next.
class TextTest : public QObject {
    Q_OBJECT
  private slots:
    void conversionsDoNotCarryOverErrors();
    void bytesThatAreNotCp932StillShow();
    void aLeadByteCutAtTheEndShowsAsAReplacementCharacter_data();
    void aLeadByteCutAtTheEndShowsAsAReplacementCharacter();
    void byteClasses_data();
    void byteClasses();
};

void TextTest::conversionsDoNotCarryOverErrors() {
    const QString emoji = QStringLiteral(u"\U0001F600");
    const QString kanji = QStringLiteral(u"年");
    // Each round ends with input that fails or is cut short, and the next begins with a good
    // kanji. A converter that kept an error or a half-read character would fail from the second
    // round on.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(IsCp932Encodable(kanji));
        QVERIFY(!IsCp932Encodable(emoji));
        bool ok = false;
        // The kanji is the two bytes 0x94 0x4E in CP932, and 0x4E is the letter N, which is why
        // the literal reads "\x94N". ok starts false, so true can only come from the call.
        QCOMPARE(ToCp932(kanji, &ok), QByteArray("\x94N"));
        QVERIFY(ok);
        QCOMPARE(FromCp932(QByteArray("\x94N")), kanji);
        QCOMPARE(FromCp932(QByteArray("a\x82", 2)), QStringLiteral(u"a\uFFFD"));
    }
}

void TextTest::bytesThatAreNotCp932StillShow() {
    QVERIFY(!FromCp932(QByteArray("\xFF\xFE", 2)).isEmpty());
    // Ten characters of two bytes each make 20 bytes, so this also shows that mb gives CP932 and
    // not UTF-8, where they would take 30.
    QCOMPARE(mb(u8"予定を保存しました。").size(), 20);
}

void TextTest::aLeadByteCutAtTheEndShowsAsAReplacementCharacter_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a kanji cut in two")
        << QByteArray("\x94N\x94", 3) << QStringLiteral(u"年\uFFFD");
    // 0x85 0x40 has the form of a pair but stands for no character, giving one U+FFFD; the cut
    // 0x82 after it gives the second.
    QTest::newRow("a cut after a pair that is no character")
        << QByteArray("\x85\x40\x82", 3) << QStringLiteral(u"\uFFFD\uFFFD");
    // The last byte, 0x81, looks like a lead byte but is the second half of 0x82 0x81. Whether the
    // text is cut can therefore be told only by pairing the bytes from the start, not by looking
    // at the last one.
    QTest::newRow("a whole letter after a byte that is never CP932 is no cut")
        << QByteArray("\x80\x82\x81", 3) << QStringLiteral(u"\u001A\uFF41");
    QTest::newRow("a lead byte before a line feed stands alone, no cut")
        << QByteArray("\x94\n", 2) << QStringLiteral(u"\u001A\n");
}

void TextTest::aLeadByteCutAtTheEndShowsAsAReplacementCharacter() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(FromCp932(bytes), shown);
}

void TextTest::byteClasses_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("lead");
    QTest::addColumn<bool>("space");
    // The rows sit on both sides of each limit: lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC.
    QTest::newRow("0x80 is below the first lead range") << 0x80 << false << false;
    QTest::newRow("0x81 opens the first lead range") << 0x81 << true << false;
    QTest::newRow("0x9F closes the first lead range") << 0x9F << true << false;
    QTest::newRow("0xA0 lies between the lead ranges and is no white space")
        << 0xA0 << false << false;
    QTest::newRow("0xB1, a half-width katakana, is a character of its own")
        << 0xB1 << false << false;
    QTest::newRow("0xE0 opens the second lead range") << 0xE0 << true << false;
    QTest::newRow("0xFC closes the second lead range") << 0xFC << true << false;
    QTest::newRow("0xFD is past the lead ranges") << 0xFD << false << false;
    QTest::newRow("blank is white space") << int(' ') << false << true;
    QTest::newRow("tab is white space") << int('\t') << false << true;
    QTest::newRow("carriage return is white space") << int('\r') << false << true;
    QTest::newRow("backspace before tab is not") << 0x08 << false << false;
    QTest::newRow("0x0E after carriage return is not") << 0x0E << false << false;
    QTest::newRow("NUL is not") << 0 << false << false;
}

void TextTest::byteClasses() {
    QFETCH(int, byte);
    QFETCH(bool, lead);
    QFETCH(bool, space);
    // Where char is signed, 0x81 arrives as -127, so the classifiers must get the upper half of
    // the byte range right in that form too.
    QCOMPARE(IsCp932LeadByte(static_cast<char>(byte)), lead);
    QCOMPARE(IsCSpace(static_cast<char>(byte)), space);
}

QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
