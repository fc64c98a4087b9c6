// SPDX-License-Identifier: MIT
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

#include "core/ScheduleSearch.h"
#include "core/ScheduleSearchMatcher.h"
#include "core/Text.h"

// The search's matcher finds a text in the cell's CP932 bytes without decoding and normalising
// each one; it must answer as the plain way does: SearchForm(the decoded text) holding
// SearchForm(the query).
class SearchMatcherTest : public QObject {
    Q_OBJECT
  private slots:
    void answersAsTheSearchFormDoes_data();
    void answersAsTheSearchFormDoes();
    void everyCharacterAloneAndBetweenJoiningNeighbours_data();
    void everyCharacterAloneAndBetweenJoiningNeighbours();
    void mixedTextsOfCharactersThatJoin();
    void aFileIsPassedOverOnlyWhenNoTextOfItMatches();
    void aFileOfOtherWordsIsPassedOver_data();
    void aFileOfOtherWordsIsPassedOver();
};

namespace {

// The reference answer: decode the whole text, bring it to its search form and look for the query
// in it. The query must already be in search form, as the matcher's constructor gets it too.
bool PlainMatch(QByteArrayView bytes, const QString& wanted) {
    return SearchForm(ScheduleSearchMatcher::CellText(bytes)).contains(wanted);
}

// The cell texts of a month file's contents as the window reads them: a line each, the CR before
// its LF and anything from a NUL on left out.
QByteArrayList CellTexts(const QByteArray& contents) {
    // Splitting gives one more text than there are LFs, so contents that end in a line end have an
    // empty last text.
    QByteArrayList lines = contents.split('\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        QByteArray& line = lines[at];
        // The last piece has no LF after it and keeps its CR: "a\r\nb\r" gives "a" and "b\r".
        if (at + 1 < lines.size() && line.endsWith('\r')) {
            line.chop(1);
        }
        // A NUL cuts its own line only: "ab\0cd\nx" gives "ab" and "x".
        if (const qsizetype nul = line.indexOf('\0'); nul >= 0) {
            line.truncate(nul);
        }
    }
    return lines;
}

}  // namespace

void SearchMatcherTest::answersAsTheSearchFormDoes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    const auto row = [](const char* name, const QByteArray& text, const QString& query,
                        bool found) { QTest::newRow(name) << text << query << found; };
    row("full-width letters, half-width query", mb(u8"ＡＢＣ会議"), QStringLiteral("abc"), true);
    row("half-width letters, full-width query", mb(u8"abc定例"), QStringLiteral(u"ＡＢＣ"), true);
    row("full-width digits", mb(u8"１５時"), QStringLiteral("15"), true);
    row("upper case text, lower case query", mb(u8"Meeting"), QStringLiteral("meet"), true);
    row("lower case text, upper case query", mb(u8"meeting"), QStringLiteral("MEET"), true);
    row("Greek capital and small", mb(u8"ΣΩ"), QStringLiteral(u"σω"), true);
    row("Cyrillic capital and small", mb(u8"ДА"), QStringLiteral(u"да"), true);
    row("half-width katakana, full-width query", mb(u8"ﾃｽﾄ"), QStringLiteral(u"テスト"), true);
    row("full-width katakana, half-width query", mb(u8"テスト"), QStringLiteral(u"ﾃｽﾄ"), true);
    row("hiragana is not katakana", mb(u8"てすと"), QStringLiteral(u"テスト"), false);
    row("half-width voiced katakana", mb(u8"ｶﾞｲｼｬ"), QStringLiteral(u"ガイ"), true);
    row("half-width semi-voiced katakana", mb(u8"ﾊﾟﾝ"), QStringLiteral(u"パン"), true);
    // Unicode's compatibility form turns the half-width mark into the combining one, which then
    // composes with the カ before it, whatever width that カ had.
    row("full-width kana and half-width voiced mark join", mb(u8"カﾞ"), QStringLiteral(u"ガ"),
        true);
    // The full-width mark has a compatibility form of a blank and the combining mark, so the blank
    // stands between カ and the mark and they do not compose.
    row("full-width voiced mark stays apart", mb(u8"カ゛"), QStringLiteral(u"ガ"), false);
    row("voiced query in a text without the mark", mb(u8"ｶｲｼｬ"), QStringLiteral(u"ガ"), false);
    // Once joined, the text holds the single character ガ and the mark is no longer there to be
    // found, although its byte is in the cell.
    row("query of the mark alone", mb(u8"ｶﾞ"), QStringLiteral(u"ﾞ"), false);
    row("compatibility: parenthesised ideograph", mb(u8"㈱山田"), QStringLiteral(u"(株)"), true);
    // The form of ㈱ is the three characters (株), and this match begins at the second of them and
    // runs into the next character. A matcher that starts only at the first character of a form
    // would miss it.
    row("a query from the middle of a character's form", mb(u8"㈱山田"), QStringLiteral(u"株)山"),
        true);
    row("compatibility: circled digit", mb(u8"①番"), QStringLiteral("1"), true);
    row("compatibility: era name in one square", mb(u8"㍻元年"), QStringLiteral(u"平成"), true);
    row("compatibility: roman numeral, case folded", mb(u8"Ⅳ期"), QStringLiteral("iv"), true);
    row("compatibility: small roman numeral", mb(u8"ⅰ"), QStringLiteral("I"), true);
    row("ideographic space is a blank", mb(u8"会　議"), QStringLiteral(u"会 議"), true);
    // 表 is the byte pair 95 5C, and 5C alone is the backslash. The same holds for ポ (83 7C) with
    // the bar and ァ (83 40) with the at sign, so bytes cannot be compared without regard to where
    // characters begin.
    row("a second byte that reads as a backslash", mb(u8"表示"), QStringLiteral("\\"), false);
    row("a second byte that reads as a bar", mb(u8"ポスト"), QStringLiteral("|"), false);
    row("a second byte that reads as an at sign", mb(u8"ァ"), QStringLiteral("@"), false);
    row("the character with that second byte", mb(u8"表示"), QStringLiteral(u"示"), true);
    // The query is decoded from the same bytes as the text, so the row holds whatever character
    // the byte 5C reads as.
    row("a backslash byte alone is the yen sign's place", QByteArray("a\\b"), FromCp932("a\\b"),
        true);
    // The literal is in two parts because a, b and c are hex digits and would otherwise be read as
    // part of the escape. The text after the pair must still be found.
    row("a pair that reads as nothing",
        QByteArray("\x85\x40"
                   "abc"),
        QStringLiteral("abc"), true);
    // A blank (0x20) cannot be the second byte of a pair, so the lead byte stands alone and must
    // not swallow it.
    row("a lead byte before a blank", QByteArray("\x82 x"), QStringLiteral(" x"), true);
    row("a lead byte cut at the end", mb(u8"歯医者") + '\x82', QStringLiteral(u"歯医者"), true);
    row("the cut shows as a replacement character", mb(u8"歯") + '\x82',
        QString(QChar::ReplacementCharacter), true);
    // Both texts begin with 歯, so a matcher satisfied by the first character would wrongly answer
    // yes.
    row("the first character wanted without the rest", mb(u8"歯科"), QStringLiteral(u"歯医者"),
        false);
    row("the query's end only", mb(u8"医者"), QStringLiteral(u"歯医者"), false);
}

void SearchMatcherTest::answersAsTheSearchFormDoes() {
    QFETCH(QByteArray, text);
    QFETCH(QString, query);
    QFETCH(bool, found);
    const QString wanted = SearchForm(query);
    // Checks the row itself against the plain way first, so a failure here points at the
    // expectation or the search form and a failure below at the matcher.
    QCOMPARE(PlainMatch(text, wanted), found);
    ScheduleSearchMatcher matcher(wanted);
    QCOMPARE(matcher.Matches(text), found);
    // Again, from what it learnt.
    QCOMPARE(matcher.Matches(text), found);
}

void SearchMatcherTest::everyCharacterAloneAndBetweenJoiningNeighbours_data() {
    QTest::addColumn<QString>("query");
    for (const char16_t* query : {u"a", u"1", u"ア", u"ガ", u"株", u"(", u" ", u"\uFFFD", u"\u001A",
                                  u"\u3099", u"カ", u"ぱ"}) {
        const QString text = QString::fromUtf16(query);
        QTest::newRow(qPrintable(text)) << text;
    }
}

// Every byte and every pair of bytes, alone, after a half-width katakana and before a voiced
// mark, and before an ASCII letter.
void SearchMatcherTest::everyCharacterAloneAndBetweenJoiningNeighbours() {
    QFETCH(QString, query);
    const QString wanted = SearchForm(query);
    // One matcher serves all the texts of a query, so something wrongly learnt from one text shows
    // up in the answers for later ones.
    ScheduleSearchMatcher matcher(wanted);
    QList<QByteArray> characters;
    for (int first = 0; first < 256; ++first) {
        characters.append(QByteArray(1, static_cast<char>(first)));
        if (first >= 0x80) {
            // 0x40 is the lowest second byte of a CP932 pair. Taking all values up to 0xFF also
            // covers pairs that are no character. That makes 256 + 128 × 192 = 24,832 entries,
            // each tried in four texts.
            for (int second = 0x40; second < 256; ++second) {
                characters.append(QByteArray{static_cast<char>(first), static_cast<char>(second)});
            }
        }
    }
    int differences = 0;
    for (const QByteArray& character : characters) {
        // 0xB6 is the half-width ｶ and 0xDE the voiced mark. A neighbour can also change what a
        // lone lead byte means: 0x82 before "a" (0x61) reads as the pair 82 61, a full-width Ｂ,
        // and the "a" is gone.
        for (const QByteArray& text :
             {character, "\xB6" + character + "\xDE", character + "a", "x" + character}) {
            // The counter moves only on a difference, and just the first five are printed, so one
            // broken rule does not flood the log while the total stays exact.
            if (matcher.Matches(text) != PlainMatch(text, wanted) && ++differences <= 5) {
                qWarning() << "differs for" << text.toHex(' ');
            }
        }
    }
    QCOMPARE(differences, 0);
}

// Random texts of characters that join, or hold bytes that look like others, for a fixed seed.
void SearchMatcherTest::mixedTextsOfCharactersThatJoin() {
    // The lone 0x82 takes the first byte of the next piece as its second where the two make a
    // pair, which shifts where the following characters begin. ゝ is here because it joins with a
    // voiced mark to ゞ, one of the queries.
    const QByteArrayList pieces = {
        mb(u8"ｶ"),        mb(u8"ﾞ"),       mb(u8"ﾟ"),  mb(u8"ﾊ"),  mb(u8"カ"),
        mb(u8"は"),       mb(u8"゛"),      mb(u8"ゝ"), mb(u8"Ａ"), mb(u8"a"),
        mb(u8"表"),       mb(u8"㈱"),      mb(u8"①"),  mb(u8"ⅰ"),  QByteArray("\x82"),
        QByteArray("\\"), QByteArray(" "), mb(u8"ガ"), mb(u8"パ")};
    const QStringList queries = {
        QStringLiteral(u"ガ"), QStringLiteral(u"パ"), QStringLiteral(u"か"),
        QStringLiteral(u"ば"), QStringLiteral(u"a"),  QStringLiteral(u"(株"),
        QStringLiteral(u"ﾞ"),  QStringLiteral(u"ゞ"), QStringLiteral(u"\uFFFD")};
    QRandomGenerator random(20060502);
    for (const QString& query : queries) {
        const QString wanted = SearchForm(query);
        ScheduleSearchMatcher matcher(wanted);
        for (int round = 0; round < 3000; ++round) {
            QByteArray text;
            // One to six pieces, as bounded(6) gives 0 to 5.
            const int length = 1 + random.bounded(6);
            for (int piece = 0; piece < length; ++piece) {
                text += pieces.at(random.bounded(pieces.size()));
            }
            // The text is reported as hex, since a cut pair or a control byte would not survive
            // printing.
            QVERIFY2(matcher.Matches(text) == PlainMatch(text, wanted),
                     qPrintable(query + QLatin1Char(' ') + QString::fromLatin1(text.toHex(' '))));
        }
    }
}

// Random files of those pieces with line ends, NULs and lead bytes before them, for a fixed seed:
// a file is passed over only when none of its texts matches.
void SearchMatcherTest::aFileIsPassedOverOnlyWhenNoTextOfItMatches() {
    const QByteArrayList pieces = {mb(u8"ｶ"),          mb(u8"ﾞ"),          mb(u8"カ"),
                                   mb(u8"会議"),       mb(u8"歯"),         mb(u8"Ａ"),
                                   QByteArray("\x82"), QByteArray("\x81"), QByteArray("\r"),
                                   QByteArray("\n"),   QByteArray("\r\n"), QByteArray(1, '\0'),
                                   mb(u8"表"),         QByteArray(" ")};
    const QStringList queries = {QStringLiteral(u"歯"),     QStringLiteral(u"ガ"),
                                 QStringLiteral(u"a"),      QStringLiteral(u"\uFFFD"),
                                 QStringLiteral(u"\u001A"), QStringLiteral(u" ")};
    QRandomGenerator random(20061231);
    for (const QString& query : queries) {
        const QString wanted = SearchForm(query);
        ScheduleSearchMatcher matcher(wanted);
        for (int round = 0; round < 3000; ++round) {
            QByteArray contents;
            const int length = 1 + random.bounded(10);
            for (int piece = 0; piece < length; ++piece) {
                contents += pieces.at(random.bounded(pieces.size()));
            }
            // The contents are cut into texts only for the reference; the matcher gets them whole,
            // line ends and NULs included.
            const QByteArrayList texts = CellTexts(contents);
            const bool anyMatches =
                std::any_of(texts.cbegin(), texts.cend(),
                            [&](const QByteArray& text) { return PlainMatch(text, wanted); });
            // Checks one direction only. A yes for a file without a match merely costs the search
            // of its texts, while a no for a file with one would lose the match.
            QVERIFY2(
                !anyMatches || matcher.MayMatchWithin(contents),
                qPrintable(query + QLatin1Char(' ') + QString::fromLatin1(contents.toHex(' '))));
        }
    }
}

void SearchMatcherTest::aFileOfOtherWordsIsPassedOver_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("query");
    QTest::newRow("kanji and kana, CR LF line ends")
        << mb(u8"会議 資料作成\r\n定例\r\n\r\nﾃｽﾄ ＡＢＣ, 10:00\r\n") << QStringLiteral(u"歯医者");
    // The NUL is added by count, as a literal would end at it. 示 and 歯 share the lead byte 8E, so
    // comparing lead bytes alone would not rule this file out.
    QTest::newRow("LF line ends, a NUL and no last line end")
        << QByteArray("meeting\n") + QByteArray(1, '\0') + mb(u8"表示") << QStringLiteral(u"歯");
    QTest::newRow("an empty file") << QByteArray() << QStringLiteral(u"a");
}

// The counterpart of the random test above, which a MayMatchWithin that always answers yes would
// pass. Here a no is required.
void SearchMatcherTest::aFileOfOtherWordsIsPassedOver() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, query);
    ScheduleSearchMatcher matcher(SearchForm(query));
    QVERIFY(!matcher.MayMatchWithin(contents));
}

QTEST_GUILESS_MAIN(SearchMatcherTest)
#include "tst_searchmatcher.moc"
