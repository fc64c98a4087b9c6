// SPDX-License-Identifier: MIT
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <numeric>
#include <vector>

#include "core/Cp932Codec.h"

// The generated tables against Qt's "windows-31j" codec (ICU) they were made from: every single
// byte, every pair of bytes, every character, and mixed texts, in both directions.
class Cp932CodecTest : public QObject {
    Q_OBJECT
  private slots:
    void everySingleByteDecodesAsIcu();
    void everyPairDecodesAsIcu();
    void everyCodeUnitEncodesAsIcu();
    void everyCharacterAboveFFFFEncodesAsIcu();
    void mixedBytesDecodeAsIcu();
    void mixedTextsEncodeAsIcu();
    void bytesThatAreNotCp932StillShow_data();
    void bytesThatAreNotCp932StillShow();
};

namespace {

constexpr const char* kCodec = "windows-31j";

struct IcuText {
    QString text;
    bool error;
};

struct IcuBytes {
    QByteArray bytes;
    bool error;
};

// A converter of its own for every call: ICU's error mark is sticky.
IcuText IcuDecode(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return {text, decoder.hasError()};
}

IcuBytes IcuEncode(const QString& text) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    return {bytes, encoder.hasError()};
}

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

QString Units(const QString& text) {
    QStringList units;
    for (QChar c : text) {
        units += QString::number(c.unicode(), 16);
    }
    return units.join(u' ');
}

}  // namespace

void Cp932CodecTest::everySingleByteDecodesAsIcu() {
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray bytes(1, static_cast<char>(byte));
        bool cut = false;
        const QString text = DecodeCp932(bytes, &cut);
        const IcuText icu = IcuDecode(bytes);
        QVERIFY2(text == icu.text, qPrintable(QString::number(byte, 16)));
        QCOMPARE(cut, IsLeadByte(static_cast<unsigned char>(byte)));
        if (cut) {
            QVERIFY(icu.error);
        }
    }
}

// Each pair alone and followed by a letter, which tells whether the second byte was read anew.
void Cp932CodecTest::everyPairDecodesAsIcu() {
    for (int code = 0; code < 0x10000; ++code) {
        const char pair[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 'A'};
        for (const QByteArray& bytes : {QByteArray(pair, 2), QByteArray(pair, 3)}) {
            const QString text = DecodeCp932(bytes);
            const IcuText icu = IcuDecode(bytes);
            QVERIFY2(text == icu.text, qPrintable(QString::number(code, 16) + ": " + Units(text) +
                                                  " / ICU " + Units(icu.text)));
        }
    }
}

// Every UTF-16 code unit alone, surrogates included: the bytes, and whether all had a form.
void Cp932CodecTest::everyCodeUnitEncodesAsIcu() {
    for (int unit = 0; unit < 0x10000; ++unit) {
        const QString text(QChar(static_cast<char16_t>(unit)));
        bool ok = false;
        const QByteArray bytes = EncodeCp932(text, &ok);
        const IcuBytes icu = IcuEncode(text);
        QVERIFY2(bytes == icu.bytes, qPrintable(QString::number(unit, 16)));
        QVERIFY2(ok == !icu.error, qPrintable(QString::number(unit, 16)));
    }
}

// In blocks, and each block's characters one by one where the block differs.
void Cp932CodecTest::everyCharacterAboveFFFFEncodesAsIcu() {
    constexpr char32_t kBlock = 0x1000;
    for (char32_t first = 0x10000; first < 0x110000; first += kBlock) {
        std::vector<char32_t> characters(kBlock);
        std::iota(characters.begin(), characters.end(), first);
        const QString text = QString::fromUcs4(characters.data(), kBlock);
        bool ok = true;
        const QByteArray bytes = EncodeCp932(text, &ok);
        const IcuBytes icu = IcuEncode(text);
        QVERIFY(!ok);
        QVERIFY(icu.error);
        if (bytes != icu.bytes) {
            for (char32_t c : characters) {
                const QString one = QString::fromUcs4(&c, 1);
                QVERIFY2(EncodeCp932(one) == IcuEncode(one).bytes,
                         qPrintable(QString::number(c, 16)));
            }
        }
    }
}

// Texts of bytes drawn mostly from lead bytes, second bytes at the edges of their range, controls
// and bytes that are never CP932, so that cut and misread pairs meet each other.
void Cp932CodecTest::mixedBytesDecodeAsIcu() {
    const QByteArray alphabet(
        "\x81\x82\x9F\xE0\xEF\xF0\xFC\xFD\xFF\x80\xA0\xA1\xDF\x40\x7E\x7F"
        "\x3F\x00\x0A\x0D\x1A\x5C\x41\x9E\xFB",
        25);
    QRandomGenerator random(22);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int length = random.bounded(1, 12);
        for (int i = 0; i < length; ++i) {
            bytes += random.bounded(4) == 0 ? static_cast<char>(random.bounded(256))
                                            : alphabet.at(random.bounded(alphabet.size()));
        }
        QVERIFY2(DecodeCp932(bytes) == IcuDecode(bytes).text, bytes.toHex(' ').constData());
    }
}

// Texts of letters, kanji, characters without a form, default-ignorable ones and surrogates,
// paired and alone.
void Cp932CodecTest::mixedTextsEncodeAsIcu() {
    const char16_t alphabet[] = {u'a',   u'\\',  u'~',   0x00A5, 0x301C, 0xFF5E, 0x2225,
                                 0x5E74, 0xE000, 0x00AD, 0x200B, 0xFE0F, 0xD800, 0xDBFF,
                                 0xDC00, 0xDFFF, 0xD83D, 0xDE00, 0xDB40, 0xDC01, 0xFFFD};
    QRandomGenerator random(22);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = random.bounded(1, 10);
        for (int i = 0; i < length; ++i) {
            text += QChar(alphabet[random.bounded(static_cast<int>(std::size(alphabet)))]);
        }
        bool ok = false;
        const QByteArray bytes = EncodeCp932(text, &ok);
        const IcuBytes icu = IcuEncode(text);
        QVERIFY2(bytes == icu.bytes, qPrintable(Units(text)));
        QVERIFY2(ok == !icu.error, qPrintable(Units(text)));
    }
}

void Cp932CodecTest::bytesThatAreNotCp932StillShow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a kanji cut in two at the end") << QByteArray("\x94N\x94", 3) << true;
    QTest::newRow("a lead byte before a line feed") << QByteArray("\x94\n", 2) << false;
    QTest::newRow("a pair that is no character") << QByteArray("\x85\x40", 2) << false;
    QTest::newRow("bytes that are never CP932") << QByteArray("\x80\xA0\xFD\xFE\xFF", 5) << false;
    QTest::newRow("a lead byte before a byte that is never CP932")
        << QByteArray("\x82\xFD\x82\xA0", 4) << false;
}

// Whatever the bytes, a text to show comes out, and it is ICU's.
void Cp932CodecTest::bytesThatAreNotCp932StillShow() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cut);
    bool cutAtEnd = !cut;
    const QString text = DecodeCp932(bytes, &cutAtEnd);
    QVERIFY(!text.isEmpty());
    QCOMPARE(cutAtEnd, cut);
    QCOMPARE(text, IcuDecode(bytes).text);
}

QTEST_APPLESS_MAIN(Cp932CodecTest)
#include "tst_cp932codec.moc"
