// SPDX-License-Identifier: MIT
// Text that reaches a one-line field by paste, typing or from a file: line breaks, characters
// outside CP932 and texts longer than the field, through the real dialogs.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTest>

#include <iconv.h>

#include <array>
#include <map>

#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "platform/Cp932Validator.h"
#include "res/CalendarResource.h"
#include "support/CalendarCells.h"
#include "support/ShownInput.h"
#include "support/ShownWindow.h"
#include "support/Typing.h"

namespace {

// May 2006 starts on a Monday: cell 3 holds the 3rd.

void Paste(QLineEdit* field, const QString& text) {
    // Selecting everything first makes the paste replace the old text. The real key press sends
    // the text through the field's own paste handling, which a call to setText would bypass.
    field->setFocus();
    field->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The cast is unchecked, so the id must be that of a line edit, as the year and month edits are.
QLineEdit* CalendarEdit(ShownCalendar& cal, int id) {
    return static_cast<QLineEdit*>(cal.dlg.GetDlgItem(id)->Widget());
}

// Opens the input dialog on the 3rd, pastes the text into its field and registers it; returns
// the note the field showed.
QString PasteAndRegister(ShownCalendar& cal, const QString& text) {
    QString note;
    cal.ui.OnNextDialog([&](CDialog& d) {
        ShownInput in(d);
        Paste(in.Edit(), text);
        note = in.Edit()->toolTip();
        in.Click(IDOK);
    });
    ClickDayNumber(cal.dlg, kCellOfThe3rd);
    return note;
}

// One character as UTF-16 from glibc's converter for the code, or nothing.
std::optional<QString> Iconv(const char* from, unsigned short code) {
    // iconv_open takes the target encoding first. UTF-16LE is named with its byte order so that no
    // byte order mark is written before the character.
    iconv_t converter = iconv_open("UTF-16LE", from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // The high byte goes first, as in the file encoding: code 0x8160 becomes the bytes 0x81 0x60.
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    char16_t out[4] = {};
    char* inAt = in;
    auto* outAt = reinterpret_cast<char*>(out);
    size_t inLeft = sizeof in;
    size_t outLeft = sizeof out;
    const size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    // An invalid pair gives -1, and input left over means the pair was not read as a whole. Either
    // way there is no character for this code.
    if (done == static_cast<size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    // outLeft counts the bytes not written: a single UTF-16 unit leaves 6 of the 8, and (8 - 6) /
    // 2 = 1.
    return QString::fromUtf16(out, static_cast<qsizetype>((sizeof out - outLeft) / 2));
}

}  // namespace

class OneLineTextTest : public QObject {
    Q_OBJECT
  private slots:
    void alternateFormsAreTheShiftJisDifferences();
    void pasteKeepsWhatCanBeStored_data();
    void pasteKeepsWhatCanBeStored();
    void typedWaveDashIsStoredAsItsCp932Form();
    void typedTextIsStoredOrTold_data();
    void typedTextIsStoredOrTold();
    void noteOfTypedTextGoesWithATextTheProgramSets();
    void multiLinePasteSavesAFileOf37Lines();
    void writerNeverBreaksALine_data();
    void writerNeverBreaksALine();
    void yearAndMonthEditsTakeOneLine_data();
    void yearAndMonthEditsTakeOneLine();
    void addedPhraseIsOneLine_data();
    void addedPhraseIsOneLine();
    void longCellTextStaysWholeUnlessEdited();
};

// Every JIS X 0208 code that glibc's Shift-JIS tables read as a character CP932 has no code
// for, while CP932 reads it as another character: exactly the table the program stores by.
void OneLineTextTest::alternateFormsAreTheShiftJisDifferences() {
    std::map<char32_t, unsigned short> differing;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const auto code = static_cast<unsigned short>(lead << 8 | trail);
            const std::optional<QString> jis = Iconv("SHIFT_JIS", code);
            if (trail == 0x7F || !jis) {
                continue;
            }
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            QStringDecoder decoder("windows-31j");
            const QString cp932 = decoder.decode(QByteArray(bytes, 2));
            if (decoder.hasError()) {
                continue;
            }
            for (const std::optional<QString>& other : {jis, Iconv("SHIFT_JISX0213", code)}) {
                if (other && other->size() == 1 && *other != cp932) {
                    differing[other->at(0).unicode()] = code;
                }
            }
        }
    }
    std::map<char32_t, unsigned short> derived;
    for (const auto& [character, code] : differing) {
        if (!IsCp932Encodable(QString(QChar(static_cast<char16_t>(character))))) {
            derived[character] = code;
        }
    }
    // The yen sign is JIS X 0201's 0x5C, the backslash of CP932; it takes the full-width form.
    QVERIFY(!derived.contains(U'\u00A5'));
    derived[U'\u00A5'] = 0x818F;
    std::map<char32_t, unsigned short> table;
    for (const Cp932AlternateForm& form : Cp932AlternateForms()) {
        table[form.character] = form.code;
    }
    QVERIFY(derived.size() >= 8);
    QCOMPARE(table, derived);
}

void OneLineTextTest::pasteKeepsWhatCanBeStored_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("a two-line mail becomes one text")
        << QStringLiteral(u"歯医者\n15時") << mb(u8"歯医者 15時") << QString();
    QTest::newRow("CR LF is one blank")
        << QStringLiteral(u"歯医者\r\n15時") << mb(u8"歯医者 15時") << QString();
    QTest::newRow("a lone CR and a paragraph separator are blanks")
        << QStringLiteral(u"a\rb\u2029c") << QByteArray("a b c") << QString();
    QTest::newRow("the wave dash is kept in its CP932 form")
        << QStringLiteral(u"9時\u301C10時") << mb(u8"9時") + "\x81\x60" + mb(u8"10時") << QString();
    QTest::newRow("minus, double bar, dash, cent, pound and not sign")
        << QStringLiteral(u"\u2212\u2016\u2014\u00A2\u00A3\u00AC")
        << QByteArray("\x81\x7C\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA") << QString();
    QTest::newRow("the yen sign is the full-width yen")
        << QStringLiteral(u"会費\u00A55,000") << mb(u8"会費") + "\x81\x8F" + "5,000" << QString();
    QTest::newRow("an emoji is left out and the rest kept")
        << QStringLiteral(u"会議😀") << mb(u8"会議") << QStringLiteral(u"😀");
    QTest::newRow("each character left out is named once")
        << QStringLiteral(u"𠮷野家😀と한😀") << mb(u8"野家と") << QStringLiteral(u"𠮷😀한");
}

void OneLineTextTest::pasteKeepsWhatCanBeStored() {
    QFETCH(QString, pasted);
    QFETCH(QByteArray, stored);
    QFETCH(QString, leftOut);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    const QString note = PasteAndRegister(cal, pasted);
    QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), stored);
    if (leftOut.isEmpty()) {
        QVERIFY2(note.isEmpty(), qPrintable(note));
    } else {
        QCOMPARE(note, QString::fromUtf8(u8"保存できない文字を除きました：") + leftOut);
    }
}

void OneLineTextTest::typedWaveDashIsStoredAsItsCp932Form() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QString shown;
    cal.ui.OnNextDialog([&](CDialog& d) {
        ShownInput in(d);
        in.Edit()->setFocus();
        TypeText(in.Edit(), QStringLiteral(u"10時\u301C12時"));
        shown = in.Edit()->text();
        in.Click(IDOK);
    });
    ClickDayNumber(cal.dlg, kCellOfThe3rd);
    const QByteArray stored = cal.dlg.Model().Text(kCellOfThe3rd);
    QCOMPARE(stored, mb(u8"10時") + "\x81\x60" + mb(u8"12時"));
    QCOMPARE(shown, QStringLiteral(u"10時\uFF5E12時"));
    QCOMPARE(FromCp932(stored), shown);
}

void OneLineTextTest::typedTextIsStoredOrTold_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("the yen sign, as keyboards type it")
        << QStringLiteral(u"会費\u00A55,000") << mb(u8"会費") + "\x81\x8F" + "5,000" << QString();
    QTest::newRow("an emoji is left out and named")
        << QStringLiteral(u"会議😀です") << mb(u8"会議です") << QStringLiteral(u"😀");
    QTest::newRow("a Hangul syllable is left out and named")
        << QStringLiteral(u"한会議") << mb(u8"会議") << QStringLiteral(u"한");
}

// Typed one key at a time: each character goes in as it can be stored, and one that CP932
// cannot hold is named, as a paste names it, not dropped without a word.
void OneLineTextTest::typedTextIsStoredOrTold() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(QString, leftOut);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QString note;
    cal.ui.OnNextDialog([&](CDialog& d) {
        ShownInput in(d);
        in.Edit()->setFocus();
        TypeText(in.Edit(), typed);
        note = in.Edit()->toolTip();
        in.Click(IDOK);
    });
    ClickDayNumber(cal.dlg, kCellOfThe3rd);
    QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), stored);
    QCOMPARE(note, leftOut.isEmpty()
                       ? QString()
                       : QString::fromUtf8(u8"保存できない文字を除きました：") + leftOut);
}

// The note stays while the user types on, and goes once the program sets a text of its own or
// the field is emptied: it is about what was typed, not about the field.
void OneLineTextTest::noteOfTypedTextGoesWithATextTheProgramSets() {
    QLineEdit field;
    auto* validator = new Cp932Validator(&field);
    field.setValidator(validator);
    connect(&field, &QLineEdit::textChanged, validator, &Cp932Validator::SetCurrent);
    const QString note = QString::fromUtf8(u8"保存できない文字を除きました：😀");
    TypeText(&field, QStringLiteral(u"a😀bc"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
    QCOMPARE(field.toolTip(), note);
    validator->SetCurrent(QStringLiteral("set"));
    field.setText(QStringLiteral("set"));
    TypeText(&field, QStringLiteral("x"));
    QCOMPARE(field.text(), QStringLiteral("setx"));
    QCOMPARE(field.toolTip(), QString());
    TypeText(&field, QStringLiteral(u"😀"));
    QCOMPARE(field.toolTip(), note);
    field.clear();
    TypeText(&field, QStringLiteral("y"));
    QCOMPARE(field.toolTip(), QString());
}

// The mail pasted into the 3rd and saved: the file keeps one line per cell, and at the next
// start the last cell still holds its own text.
void OneLineTextTest::multiLinePasteSavesAFileOf37Lines() {
    QByteArrayList texts = Padded({});
    texts[36] = "last";
    ShownCalendar cal({{QStringLiteral("FNo20065"), Lines(texts)}});
    QVERIFY(cal.Start());
    for (const QString& pasted : {QStringLiteral(u"歯医者\r\n15時"), QStringLiteral(u"a\nb\rc")}) {
        PasteAndRegister(cal, pasted);
        cal.ui.AnswerNext(IDYES);
        Click(cal.dlg, IDC_SAVE_BUTTON);
        const QByteArray saved = cal.env.ReadFile(QStringLiteral("FNo20065"));
        QCOMPARE(saved.count('\n'), 37);
        QCOMPARE(saved.count('\r'), 37);
        QVERIFY(saved.endsWith("\r\nlast\r\n"));
    }
    ShownCalendar next(
        {{QStringLiteral("FNo20065"), cal.env.ReadFile(QStringLiteral("FNo20065"))}});
    QVERIFY(next.Start());
    QCOMPARE(next.dlg.Model().Text(kCellOfThe3rd), QByteArray("a b c"));
    QCOMPARE(next.dlg.Model().Text(36), QByteArray("last"));
}

void OneLineTextTest::writerNeverBreaksALine_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("a b");
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("a b");
    QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a b");
    // Three breaks, read as CR LF, then LF, then CR, so three blanks.
    QTest::newRow("line breaks only") << QByteArray("\r\n\n\r") << QByteArray("   ");
    // CP932 trail bytes start at 0x40, so a 0x0A or 0x0D byte is a real break and cannot be half
    // of a character.
    QTest::newRow("double-byte text around a break")
        << mb(u8"歯医者") + "\n" + mb(u8"表") << mb(u8"歯医者 表");
}

// Calls the writer directly, because the fields have already joined the lines of a text that comes
// through them. The same text in each cell makes the expected file one line repeated, with an
// ending after the last one too.
void OneLineTextTest::writerNeverBreaksALine() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    std::array<QByteArray, kGridCells> texts;
    texts.fill(text);
    const QByteArray file = FormatMonthFile(texts);
    QCOMPARE(file, (written + "\r\n").repeated(kGridCells));
}

void OneLineTextTest::yearAndMonthEditsTakeOneLine_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("text");
    // The break at the end becomes a blank and is not trimmed.
    QTest::newRow("month") << IDC_MONTH_EDIT << QStringLiteral(u"6\r\n") << QByteArray("6 ");
    QTest::newRow("year") << IDC_YEAR_EDIT << QStringLiteral(u"20\n07😀") << QByteArray("20 07");
}

void OneLineTextTest::yearAndMonthEditsTakeOneLine() {
    QFETCH(int, id);
    QFETCH(QString, pasted);
    QFETCH(QByteArray, text);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    Paste(CalendarEdit(cal, id), pasted);
    QCOMPARE(cal.Text(id), text);
}

void OneLineTextTest::addedPhraseIsOneLine_data() {
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("a b\r\n");
    // The phrase's own CR LF turns into a blank, and the writer then adds the real line ending.
    QTest::newRow("CR LF at the end") << QByteArray("ab\r\n") << QByteArray("ab \r\n");
}

// Through the file function, since a text with a line break never reaches it from a field.
void OneLineTextTest::addedPhraseIsOneLine() {
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, line);
    TestEnvironment env;
    // An existing line shows that the phrase is added after it and leaves it as it was.
    env.WriteFile(QString::fromLatin1(kPhraseFileName), "first\r\n");
    QVERIFY(AppendPhrase(phrase));
    QCOMPARE(env.ReadFile(QString::fromLatin1(kPhraseFileName)), "first\r\n" + line);
}

// A text from a file longer than the field holds comes back whole when registered unchanged;
// an edit, which keeps only what the field shows, says so first.
void OneLineTextTest::longCellTextStaysWholeUnlessEdited() {
    const QByteArray longText = QByteArray("0123456789").repeated(4000) + mb(u8"終");
    ShownCalendar cal;
    QVERIFY(cal.Start());
    cal.dlg.Model().SetText(kCellOfThe3rd, longText);
    cal.ui.OnNextDialog([&](CDialog& d) {
        ShownInput in(d);
        QCOMPARE(in.Text(), longText);
        in.Click(IDOK);
    });
    ClickDayNumber(cal.dlg, kCellOfThe3rd);
    QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), longText);

    QString note;
    cal.ui.OnNextDialog([&](CDialog& d) {
        ShownInput in(d);
        in.Edit()->setFocus();
        in.Edit()->home(false);
        QTest::keyClick(in.Edit(), Qt::Key_Delete);
        note = in.Edit()->toolTip();
        in.Click(IDOK);
    });
    ClickDayNumber(cal.dlg, kCellOfThe3rd);
    QVERIFY2(note.contains(QString::fromUtf8(u8"長すぎる")), qPrintable(note));
    QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), longText.mid(1, 32766));
}

QTEST_MAIN(OneLineTextTest)
#include "tst_onelinetext.moc"
