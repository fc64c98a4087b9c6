// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include <array>

#include "app/CalendarDlg.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// Loading a file and saving it back changes no byte, whatever the texts hold: double-byte
// characters, half-width kana, bytes no character starts with, a lead byte cut off at the end.

namespace {

// A byte of CP932-looking text: never NUL, CR or LF, which a one-line text cannot hold.
QByteArray RandomCharacter(QRandomGenerator& random) {
    // Six equally likely draws: two give printable ASCII, and one each gives half-width kana, a
    // double-byte pair, an odd byte or a control code. The upper bound of bounded() is excluded,
    // so 0x7F, 0xE0 and 0xFD mark the first value that can't come up.
    switch (random.bounded(6)) {
        case 0:
        case 1:
            return QByteArray(1, static_cast<char>(random.bounded(0x20, 0x7F)));
        case 2:
            return QByteArray(1, static_cast<char>(random.bounded(0xA1, 0xE0)));
        case 3: {
            const int lead =
                random.bounded(2) == 0 ? random.bounded(0x81, 0xA0) : random.bounded(0xE0, 0xFD);
            // 0x7F is no second byte in code page 932, so that draw becomes 0x80 and the pair
            // stays a well-formed character.
            int trail = random.bounded(0x40, 0xFD);
            trail = trail == 0x7F ? 0x80 : trail;
            return QByteArray{static_cast<char>(lead), static_cast<char>(trail)};
        }
        case 4: {
            // 0x81 is a lead byte. Drawn last, it leaves the text cut off in mid-character; drawn
            // earlier, it takes whatever byte follows as its second one.
            const char odd[] = {'\x80', '\xa0', '\xfd', '\xfe', '\xff', '\x81', '\x7f', '\t'};
            return QByteArray(1, odd[random.bounded(static_cast<int>(sizeof odd))]);
        }
        default: {
            int control = '\n';
            // Starting from a line feed forces at least one draw, and CR and LF are drawn again
            // because they would end the line.
            while (control == '\n' || control == '\r') {
                control = random.bounded(0x01, 0x20);
            }
            return QByteArray(1, static_cast<char>(control));
        }
    }
}

// Adds whole characters until the drawn length is reached, so a double-byte one at the end can
// overshoot by a byte: with length 5 and 4 bytes so far, the text ends at 6.
QByteArray RandomText(QRandomGenerator& random, int maxLength) {
    QByteArray text;
    const int length = random.bounded(maxLength + 1);
    while (text.size() < length) {
        text += RandomCharacter(random);
    }
    return text;
}

// The seed fixes the whole sequence, so a failing row can be repeated exactly from its name.
std::array<QByteArray, kGridCells> RandomMonth(quint32 seed) {
    QRandomGenerator random(seed);
    std::array<QByteArray, kGridCells> texts;
    for (QByteArray& text : texts) {
        // A third of the cells stay empty; a few texts are long.
        const int kind = random.bounded(9);
        // Of the nine kinds, 0 to 2 leave the cell empty, 8 allows up to about 2000 bytes, and the
        // other five about 60.
        text = kind < 3 ? QByteArray() : RandomText(random, kind == 8 ? 2000 : 60);
    }
    return texts;
}

// Up to 99 phrases of 1 to 48 bytes: each fills one slot of the table with its line feed.
QByteArray RandomPhraseFile(quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes;
    const int count = random.bounded(1, kPhraseSlots);
    for (int line = 0; line < count; ++line) {
        QByteArray text;
        while (text.isEmpty()) {
            // RandomText may return nothing, hence the loop, or one byte too many, hence left().
            // The cut can part a double-byte character, which is one more case worth having.
            text = RandomText(random, kPhraseSlotSize - 2).left(kPhraseSlotSize - 2);
        }
        bytes += PhraseLine(text);
    }
    return bytes;
}

struct StartedCalendar {
    StartedCalendar() {
        dlg.Create();
        dlg.Window()->show();
    }
    ~StartedCalendar() { dlg.DestroyWindow(); }
    std::array<QByteArray, kGridCells> Texts() {
        std::array<QByteArray, kGridCells> texts;
        for (int cell = 0; cell < kGridCells; ++cell) {
            texts[static_cast<size_t>(cell)] = dlg.Model().Text(cell);
        }
        return texts;
    }
    ScriptedUi ui;
    CCalendarDlg dlg;
};

// Both tests share these rows. The column type has to match the quint32 that the tests fetch.
void AddSeeds() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 17u, 42u, 1000u, 65535u, 2006u}) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
}

}  // namespace

// Each test writes random bytes to a file, lets the program load and rewrite it, and compares the
// file byte for byte.
class RoundTripTest : public QObject {
    Q_OBJECT
  private slots:
    void monthSavedBackIsTheSameFile_data() { AddSeeds(); }
    void monthSavedBackIsTheSameFile();
    void phrasesRewrittenByARemovalOfNothingAreTheSameFile_data() { AddSeeds(); }
    void phrasesRewrittenByARemovalOfNothingAreTheSameFile();
};

// Checks the texts after loading, the file after saving, and the texts again in a second window,
// so a loss can be pinned to one of the steps.
void RoundTripTest::monthSavedBackIsTheSameFile() {
    QFETCH(quint32, seed);
    TestEnvironment env;
    const std::array<QByteArray, kGridCells> texts = RandomMonth(seed);
    const QByteArray bytes = FormatMonthFile(texts);
    env.WriteFile("FNo20065", bytes);
    {
        StartedCalendar cal;
        QCOMPARE(cal.Texts(), texts);
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        cal.ui.AnswerNext(IDYES);
        Click(cal.dlg, IDC_SAVE_BUTTON);
        QCOMPARE(cal.ui.Boxes().size(), size_t{2});
    }
    QCOMPARE(env.ReadFile("FNo20065"), bytes);
    // The first window is gone by now, closed by the end of its block. Resetting the state makes
    // the second one start from the file and not from what the first left in memory.
    ResetProgramState();
    StartedCalendar again;
    QCOMPARE(again.Texts(), texts);
}

void RoundTripTest::phrasesRewrittenByARemovalOfNothingAreTheSameFile() {
    QFETCH(quint32, seed);
    TestEnvironment env;
    const QByteArray bytes = RandomPhraseFile(seed);
    env.WriteFile("listbox.txt", bytes);
    StartedCalendar cal;
    // A typed text that no line holds: the removal takes nothing out and rewrites the file.
    cal.ui.OnNextDialog([](CDialog& input) {
        input.GetDlgItem(IDC_SCHEDULE_COMBO)->SetWindowText("\x01not listed");
        Click(input, IDC_REMOVE_PHRASE_BUTTON);
    });
    ClickDayNumber(cal.dlg, 3);

    QCOMPARE(cal.ui.Boxes().size(), size_t{1});
    QCOMPARE(env.ReadFile("listbox.txt"), bytes);
}

// The application object must exist before any widget is created. qExec returns the number of
// failures, which makes the exit status 0 when all tests pass.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RoundTripTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roundtrip.moc"
