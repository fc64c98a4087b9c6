// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "platform/ComboBox.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "schedule/ScheduleInputDlg.h"
#include "support/CalendarCells.h"
#include "support/ScriptedUi.h"
#include "support/ShownInput.h"
#include "support/ShownWindow.h"
#include "support/TypedItem.h"
#include "support/Typing.h"

namespace {

// May 2006 starts on a Monday: cell k holds day k for k = 1 … 31, cells 0 and 32 … 36 no day.
constexpr int kCellBeforeThe1st = 0;

// The three ways to close the input dialog without registering.
enum class CloseBy { Button, Escape, CloseBox };

QByteArray BlankRefusal() {
    return mb(u8"予定が入力されていません。\n\nリストから選ぶかキーボードで入力して下さい。");
}

// The calendar window with the cells driven through it.
struct OpenCalendar : ShownCalendar {
    // Clicks the cell's day number as the user does; the script runs the dialog it opens.
    void ClickDay(int cell, ScriptedUi::DialogScript script) {
        // The script has to be queued before the click: the dialog opens and runs inside
        // ClickDayNumber, so a script queued afterwards would come too late for it.
        ui.OnNextDialog(std::move(script));
        ClickDayNumber(dlg, cell);
    }
    QByteArray Schedule(int cell) { return dlg.Model().Text(cell); }
    // Goes straight to the model and not through the dialog, so a test can give a cell a text that
    // typing could not, such as the 100 bytes in the last test.
    void SetSchedule(int cell, const QByteArray& text) { dlg.Model().SetText(cell, text); }
};

// The open input dialog's widgets, driven as a user drives them.
struct Input : ShownInput {
    using ShownInput::ShownInput;
    // Replaces the edit field's text by typing over all of it.
    void TypeOver(const QString& text) {
        // With the whole text selected, the first typed character replaces it and the rest follow,
        // as when a user types over a field.
        Edit()->setFocus();
        Edit()->selectAll();
        // An empty text brings no key press that would replace the selection, so Backspace has to
        // remove it. The "text typed away" row depends on this.
        if (text.isEmpty()) {
            QTest::keyClick(Edit(), Qt::Key_Backspace);
        }
        TypeText(Edit(), text);
    }
    // Counts the blank item at the end of the list as well, so Count() - 1 is the index of that
    // item.
    int Count() { return TypedItem<CComboBox>(dlg, IDC_SCHEDULE_COMBO)->GetCount(); }
};

// Opens the input dialog on the 3rd, which holds the text, with the month marked saved, and
// drives it by the script. Returns the dialog's result.
int EditThe3rd(OpenCalendar& cal, const QByteArray& cellText,
               const std::function<void(Input&)>& script) {
    // The text goes into the model before the dialog opens, so the dialog starts with it in the
    // edit field.
    cal.SetSchedule(kCellOfThe3rd, cellText);
    // Set beforehand so that the tests can tell what the dialog does to it: registering and
    // deleting bring it to 0, closing leaves it at kFlagSet.
    cal.dlg.Model().Tracking().monthSaved = kFlagSet;
    // Zero is neither IDOK nor IDCANCEL. A failing QVERIFY in the lambda leaves only the lambda,
    // so the result then stays 0 and the caller's comparison fails too.
    int result = 0;
    cal.ClickDay(kCellOfThe3rd, [&](CDialog& d) {
        Input in(d);
        QVERIFY(in.Show());
        script(in);
        // Read while the dialog object still exists. It tells how the dialog closed only if the
        // script has ended the dialog by then.
        result = d.Result();
    });
    return result;
}

// Puts entry i of the list into slot i of the global phrase table, from the slot's first byte. No
// terminating zero is written: a shorter text relies on the zeros already in the slot, and an
// empty entry leaves its slot untouched. The list must not be longer than the table. The tests
// call this after Start and before the dialog opens.
void FillPhraseTable(const QByteArrayList& phraseSlots) {
    for (qsizetype slot = 0; slot < phraseSlots.size(); ++slot) {
        const QByteArray& text = phraseSlots[slot];
        // The cap keeps a copy inside its slot. A text of exactly kPhraseSlotSize bytes fills the
        // slot to the end and leaves no zero there, which one row of the list test needs.
        std::copy_n(text.constData(), std::min<qsizetype>(text.size(), kPhraseSlotSize),
                    g_phraseTable[static_cast<std::size_t>(slot)].begin());
    }
}

}  // namespace

// Lets a CloseBy value travel through a QTest data column. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CloseBy)

class ScheduleInputTest : public QObject {
    Q_OBJECT
  private slots:
    void everyDayNumberOpensItsCell();
    // Qt Test calls a slot ending in _data before the slot of the same name and then runs that
    // slot once for each row, so the two names must stay in step.
    void registerTrimsOnTheRight_data();
    void registerTrimsOnTheRight();
    void blankRegisterIsRefusedAndLeavesTheCell_data();
    void blankRegisterIsRefusedAndLeavesTheCell();
    void deleteEmptiesTheCellAndSetsTheFlags_data();
    void deleteEmptiesTheCellAndSetsTheFlags();
    void closeLeavesTheCellAsItWas_data();
    void closeLeavesTheCellAsItWas();
    void listShowsThePhraseSlotsThenTheBlankItem_data();
    void listShowsThePhraseSlotsThenTheBlankItem();
    void typingStopsAt64BytesAndALongerCellTextStaysWhole();
};

// Each of the 37 day numbers hands its own cell's texts to the dialog and takes the result back
// into that cell, also where the cell holds no day.
void ScheduleInputTest::everyDayNumberOpensItsCell() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    for (int cell = 0; cell < kGridCells; ++cell) {
        // A different text in each cell makes a mix-up visible: cell 5 holds "old 5", and no other
        // cell does.
        cal.SetSchedule(cell, FormatInt("old %d", cell));
    }
    for (int cell = 0; cell < kGridCells; ++cell) {
        // Cell 31 must show "31", while cells 0 and 32 to 36 lie outside May and must show an
        // empty day label.
        const QByteArray day = cell >= 1 && cell <= 31 ? FormatInt("%d", cell) : QByteArray();
        // The script only records what it sees and the comparisons follow outside, because a
        // QCOMPARE failing inside the lambda would end the lambda and not the test.
        QByteArray shownDay;
        QByteArray shownText;
        cal.ClickDay(cell, [&](CDialog& d) {
            Input in(d);
            QVERIFY(in.Show());
            shownDay = d.GetDlgItemText(IDC_DAY_NUMBER_LABEL);
            shownText = in.Text();
            in.TypeOver(QStringLiteral(u"新%1").arg(cell));
            in.Click(IDOK);
        });
        QCOMPARE(shownDay, day);
        QCOMPARE(shownText, FormatInt("old %d", cell));
    }
    // One dialog for each click, no more and no fewer.
    QCOMPARE(cal.ui.DialogsRun(), kGridCells);
    QVERIFY(cal.ui.Boxes().empty());
    // Checked only after the last dialog, so that a result written into a cell visited earlier is
    // noticed as well. Cell 12, for example, must have gone from "old 12" to 新12.
    for (int cell = 0; cell < kGridCells; ++cell) {
        QCOMPARE(cal.Schedule(cell), mb(u8"新") + FormatInt("%d", cell));
    }
}

// "typed" goes in by the keyboard. "set" is put into the field directly and counts only when
// "typed" is empty; it carries bytes such as line breaks or a lone lead byte. With both empty the
// text stays as the dialog opened with it.
void ScheduleInputTest::registerTrimsOnTheRight_data() {
    QTest::addColumn<QByteArray>("cellText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("trailing blanks are cut and leading ones kept")
        << QByteArray() << QStringLiteral(u" 会議  ") << QByteArray() << false << mb(u8" 会議");
    QTest::newRow("tabs and line breaks at the end are cut")
        << QByteArray() << QString() << mb(u8"散髪 \t\r\n\v\f") << false << mb(u8"散髪");
    // The full-width blank is a double-byte character in code page 932, and the trimming must not
    // take it for an ASCII blank.
    QTest::newRow("a full-width blank at the end stays")
        << QByteArray() << QStringLiteral(u"会議　") << QByteArray() << false << mb(u8"会議　");
    QTest::newRow("a blank inside stays")
        << QByteArray() << QStringLiteral(u"a b") << QByteArray() << false << QByteArray("a b");
    // 0x81 is a lead byte, so the 0x20 after it belongs to the same character. Trimming backwards
    // byte by byte would cut it and leave the lead byte alone.
    QTest::newRow("a blank after a lead byte is its second byte")
        << QByteArray() << QString() << QByteArray("x\x81 ") << false << QByteArray("x\x81 ");
    QTest::newRow("the unchanged text registers as it is")
        << mb(u8"会議") << QString() << QByteArray() << false << mb(u8"会議");
    QTest::newRow("Enter in the edit field registers")
        << QByteArray() << QStringLiteral(u"歯医者 ") << QByteArray() << true << mb(u8"歯医者");
}

void ScheduleInputTest::registerTrimsOnTheRight() {
    QFETCH(QByteArray, cellText);
    QFETCH(QString, typed);
    QFETCH(QByteArray, set);
    QFETCH(bool, byEnter);
    QFETCH(QByteArray, stored);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    const int result = EditThe3rd(cal, cellText, [&](Input& in) {
        if (!typed.isEmpty()) {
            in.TypeOver(typed);
        } else if (!set.isEmpty()) {
            in.dlg.SetDlgItemText(IDC_SCHEDULE_COMBO, set);
        }
        if (byEnter) {
            // Enter goes to the edit field, not to the button, so this row also checks that the
            // key gets from there to the default button.
            QTest::keyClick(in.Edit(), Qt::Key_Return);
        } else {
            in.Click(IDOK);
        }
        QVERIFY(in.dlg.IsEnded());
    });
    QCOMPARE(result, IDOK);
    QCOMPARE(cal.Schedule(kCellOfThe3rd), stored);
    QVERIFY(cal.ui.Boxes().empty());
    // These flags hold for each row, also for the one that registers the text unchanged:
    // registering alone marks the month as modified and no longer saved. Only the delete button
    // sets scheduleDeleted.
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    QCOMPARE(cal.dlg.Model().Tracking().monthSaved, 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, 0);
}

// A refused register leaves the dialog open with its text as it was when it opened, so closing
// next leaves the cell alone.
void ScheduleInputTest::blankRegisterIsRefusedAndLeavesTheCell_data() {
    // If no blank item is chosen and "set" is empty, the test types over the field with "typed".
    // So a row with both texts empty clears the field here, whereas in the trimming test it leaves
    // the field alone.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<bool>("chooseBlankItem");
    QTest::newRow("typed blanks") << QStringLiteral(u"   ") << QByteArray() << false;
    QTest::newRow("blanks, tabs and line breaks")
        << QString() << QByteArray(" \t\r\n\v\f") << false;
    QTest::newRow("the text typed away") << QString() << QByteArray() << false;
    QTest::newRow("the blank last item chosen") << QString() << QByteArray() << true;
}

void ScheduleInputTest::blankRegisterIsRefusedAndLeavesTheCell() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, set);
    QFETCH(bool, chooseBlankItem);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // Two phrases put the blank item at index 2, the last of three, so choosing it is distinct
    // from choosing a phrase.
    FillPhraseTable({mb(u8"会議\n"), mb(u8"散髪\n")});
    cal.SetSchedule(kCellOfThe3rd, mb(u8"出張"));
    bool stayedOpen = false;
    QByteArray textAfterRefusal;
    cal.ClickDay(kCellOfThe3rd, [&](CDialog& d) {
        Input in(d);
        QVERIFY(in.Show());
        if (chooseBlankItem) {
            in.Choose(in.Count() - 1);
            QCOMPARE(in.Text(), QByteArray());
        } else if (!set.isEmpty()) {
            d.SetDlgItemText(IDC_SCHEDULE_COMBO, set);
        } else {
            in.TypeOver(typed);
        }
        in.Click(IDOK);
        // Has to be recorded before the Cancel click below, which ends the dialog.
        stayedOpen = !d.IsEnded() && d.Window()->isVisible();
        // This reads the dialog's member, not the edit field: the refused blanks may still stand
        // in the field, but the member must keep the text the dialog opened with.
        textAfterRefusal = in.dlg.m_scheduleText;
        in.Click(IDCANCEL);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(textAfterRefusal, mb(u8"出張"));
    QCOMPARE(cal.ui.Boxes().size(), std::size_t(1));
    QCOMPARE(cal.ui.Boxes()[0].text, BlankRefusal());
    QCOMPARE(cal.ui.Boxes()[0].caption, mb(u8"入力ミス"));
    QCOMPARE(cal.ui.Boxes()[0].type, MB_OK);
    QCOMPARE(cal.Schedule(kCellOfThe3rd), mb(u8"出張"));
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
}

void ScheduleInputTest::deleteEmptiesTheCellAndSetsTheFlags_data() {
    QTest::addColumn<QByteArray>("cellText");
    QTest::newRow("a cell with a text") << mb(u8"会議");
    // Deleting from an empty cell changes no text, yet it must set the same flags and close with
    // the same result.
    QTest::newRow("a cell already empty") << QByteArray();
}

void ScheduleInputTest::deleteEmptiesTheCellAndSetsTheFlags() {
    QFETCH(QByteArray, cellText);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    const int result =
        EditThe3rd(cal, cellText, [](Input& in) { in.Click(IDC_DELETE_SCHEDULE_BUTTON); });
    // Delete closes the dialog with IDOK, the same result as registering, and asks no question
    // first. Only the scheduleDeleted flag tells the two apart.
    QCOMPARE(result, IDOK);
    QCOMPARE(cal.Schedule(kCellOfThe3rd), QByteArray());
    QVERIFY(cal.ui.Boxes().empty());
    QCOMPARE(cal.dlg.Model().Tracking().monthSaved, 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, kFlagSet);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
}

void ScheduleInputTest::closeLeavesTheCellAsItWas_data() {
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("the close button") << CloseBy::Button;
    QTest::newRow("Esc") << CloseBy::Escape;
    QTest::newRow("the close box") << CloseBy::CloseBox;
}

void ScheduleInputTest::closeLeavesTheCellAsItWas() {
    QFETCH(CloseBy, how);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    const int result = EditThe3rd(cal, mb(u8"会議"), [how](Input& in) {
        // Without a changed text in the field, a close that registered by mistake would store the
        // same text and the cell comparison could not show it.
        in.TypeOver(QStringLiteral(u"別の予定"));
        switch (how) {
            case CloseBy::Button:
                in.Click(IDCANCEL);
                break;
            case CloseBy::Escape:
                QTest::keyClick(in.Edit(), Qt::Key_Escape);
                break;
            case CloseBy::CloseBox:
                in.dlg.Window()->close();
                break;
        }
        QVERIFY(in.dlg.IsEnded());
    });
    // All three ways must give the same result and leave the three flags as EditThe3rd prepared
    // them.
    QCOMPARE(result, IDCANCEL);
    QCOMPARE(cal.Schedule(kCellOfThe3rd), mb(u8"会議"));
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, 0);
    QCOMPARE(cal.dlg.Model().Tracking().monthSaved, kFlagSet);
}

void ScheduleInputTest::listShowsThePhraseSlotsThenTheBlankItem_data() {
    QTest::addColumn<QByteArrayList>("phraseSlots");
    QTest::addColumn<QByteArrayList>("items");
    // 49 bytes, the most a slot holds with its terminating zero, and without a line feed.
    const QByteArray piece = QByteArray("p").repeated(kPhraseSlotSize - 1);
    // Five slots give four phrase items: the line feeds are cut, the slot with only "\n" becomes
    // an empty item, and the slot with nothing in it is skipped. The blank item follows as the
    // fifth.
    QTest::newRow("phrases, a 49-byte piece, an empty line and a gap")
        << QByteArrayList{mb(u8"会議\n"), piece, "\n", {}, mb(u8"散髪\n")}
        << QByteArrayList{mb(u8"会議"), piece, {}, mb(u8"散髪"), {}};
    QTest::newRow("an empty table lists only the blank item")
        << QByteArrayList{} << QByteArrayList{{}};
    // All slots before the last are empty, so this fails if the list stops at the first gap or one
    // slot short of the end.
    QByteArrayList lastSlot(kPhraseSlots);
    lastSlot.last() = mb(u8"末\n");
    QTest::newRow("the last slot is listed") << lastSlot << QByteArrayList{mb(u8"末"), {}};
    // 50 bytes leave no room for the zero. Reading up to the next zero would run on into the
    // following slot and join the two phrases.
    QTest::newRow("a slot without its zero lists its first 49 bytes")
        << QByteArrayList{QByteArray("q").repeated(kPhraseSlotSize), mb(u8"次\n")}
        << QByteArrayList{QByteArray("q").repeated(kPhraseSlotSize - 1), mb(u8"次"), {}};
}

void ScheduleInputTest::listShowsThePhraseSlotsThenTheBlankItem() {
    QFETCH(QByteArrayList, phraseSlots);
    QFETCH(QByteArrayList, items);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    FillPhraseTable(phraseSlots);
    // A copy to compare with afterwards: showing the list must not change the table, not even to
    // put a zero into a full slot.
    const PhraseTable table = g_phraseTable;
    // This text is equal to no item, though in the first row it begins with the phrase 会議. The
    // dialog must show it whole and select nothing, so a match on the beginning would fail here.
    cal.SetSchedule(kCellOfThe3rd, mb(u8"会議　１０時"));
    QByteArray openedWith;
    bool focusOnTheCombo = false;
    int openedSelection = 0;
    QByteArrayList listed;
    cal.ClickDay(kCellOfThe3rd, [&](CDialog& d) {
        Input in(d);
        QVERIFY(in.Show());
        CComboBox* combo = TypedItem<CComboBox>(d, IDC_SCHEDULE_COMBO);
        openedWith = in.Text();
        // The focus can arrive only after the window system has activated the window, so the test
        // waits for it and does not read it once.
        focusOnTheCombo =
            QTest::qWaitFor([&] { return QApplication::focusWidget() == in.Combo(); });
        // Must be read before the loop, which changes the selection.
        openedSelection = combo->GetCurSel();
        for (int i = 0; i < in.Count(); ++i) {
            // Selecting an item copies its text into the edit field, so reading the field yields
            // the item as the user would get it.
            combo->SetCurSel(i);
            listed.append(in.Text());
        }
    });
    QCOMPARE(openedWith, mb(u8"会議　１０時"));
    QVERIFY(focusOnTheCombo);
    QCOMPARE(openedSelection, CComboBox::kNoItem);
    QCOMPARE(listed, items);
    QVERIFY(g_phraseTable == table);
}

void ScheduleInputTest::typingStopsAt64BytesAndALongerCellTextStaysWhole() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    cal.ClickDay(kCellOfThe3rd, [](CDialog& d) {
        Input in(d);
        QVERIFY(in.Show());
        // あ takes two bytes, so 40 of them would need 80. The limit of 64 bytes lets 32 through.
        in.TypeOver(QString(40, u'あ'));
        in.Click(IDOK);
    });
    QCOMPARE(cal.Schedule(kCellOfThe3rd), mb(u8"あ").repeated(32));

    // Longer than typing allows. The limit must hold back new characters only and not shorten what
    // the cell already held.
    const QByteArray longText = QByteArray("x").repeated(100);
    cal.SetSchedule(kCellOfThe3rd, longText);
    cal.ClickDay(kCellOfThe3rd, [](CDialog& d) {
        Input in(d);
        QVERIFY(in.Show());
        in.Edit()->setFocus();
        // Moves the cursor to the end and selects nothing. A selection would be replaced by the
        // "y", which would make room for it.
        in.Edit()->end(false);
        QTest::keyClicks(in.Edit(), QStringLiteral("y"));
        in.Click(IDOK);
    });
    QCOMPARE(cal.Schedule(kCellOfThe3rd), longText);
}

QTEST_MAIN(ScheduleInputTest)
#include "tst_scheduleinput.moc"
