#include <QTest>

#include "core/Text.h"

// The converters are kept between calls, so what one call finds must not leak into the next.
class TextTest : public QObject {
    Q_OBJECT
  private slots:
    void conversionsDoNotCarryOverErrors();
    void bytesThatAreNotCp932StillShow();
};

void TextTest::conversionsDoNotCarryOverErrors() {
    const QString emoji = QStringLiteral(u"\U0001F600");
    const QString kanji = QStringLiteral(u"年");
    for (int round = 0; round < 3; ++round) {
        QVERIFY(IsCp932Encodable(kanji));
        QVERIFY(!IsCp932Encodable(emoji));
        bool ok = false;
        QCOMPARE(ToCp932(kanji, &ok), QByteArray("\x94N"));
        QVERIFY(ok);
        QCOMPARE(FromCp932(QByteArray("\x94N")), kanji);
        QCOMPARE(FromCp932(QByteArray("a\x82", 2)), QStringLiteral(u"a\uFFFD"));
    }
}

void TextTest::bytesThatAreNotCp932StillShow() {
    QVERIFY(!FromCp932(QByteArray("\xFF\xFE", 2)).isEmpty());
    QCOMPARE(mb(u8"予定を保存しました。").size(), 20);
}

QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
