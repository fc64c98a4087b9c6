// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ExpectedTexts.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"
#include "support/Typing.h"

namespace {

// May 2006 starts on a Monday: cell k holds day k for k = 1 … 31.
constexpr int kCellAfterTheLast = 36;

// Selects which of the two guarded operations a row tries. Both pass through the same checks for
// changed edits, but they differ when refused: a day click leaves a confirm pending, while a save
// puts the edits back.
enum class Action { DayClick, Save };
// The way a test brings about unsaved texts before its real step. Registered and Deleted both set
// scheduleModified; Deleted sets scheduleDeleted as well.
enum class Unsaved { None, Registered, Deleted };
// The ways of closing that must lead to the same question. The two keyboard ways need the focus in
// an edit, so that no push button takes the key.
enum class CloseBy { CloseBox, WindowMenu, Escape, EnterInEdit };

// The calendar window created as start-up creates it, shown and active on the offscreen screen.
struct OpenCalendar : ShownCalendar {
    // Waits for activation on top of the normal start, because focus changes reach the edits'
    // handlers reliably only in an active window. It returns false if the window does not become
    // active in time, and the test then stops at its QVERIFY.
    [[nodiscard]] bool Start() {
        return ShownCalendar::Start() && QTest::qWaitForWindowActive(dlg.Window());
    }

    QWidget* Widget(int id) { return dlg.GetDlgItem(id)->Widget(); }
    // Gives the edit the focus (its focus handler runs) and types over its whole text.
    void TypeOver(int edit, const QString& text) {
        // The focus has to come before the typing. The handler then sees the text from before the
        // change, and the new text can be told apart from it; typed first, the new text could
        // itself become the base.
        dlg.GetDlgItem(edit)->SetFocus();
        // With everything selected, the first typed character replaces the old text, so typing "6"
        // over " 5" gives "6" and not " 56".
        static_cast<QLineEdit*>(Widget(edit))->selectAll();
        TypeText(Widget(edit), text);
    }
    // Clicks the cell's day number; true when the input dialog opened (and was cancelled).
    bool ClickDay(int cell) {
        // A refused click shows a message box, which does not count as a dialog run. Comparing the
        // counter before and after the click therefore tells an opened input dialog from a
        // refusal.
        const int before = ui.DialogsRun();
        ClickDayNumber(dlg, cell);
        return ui.DialogsRun() > before;
    }
    // Returns true when the operation was let through, for both actions. The cell matters only for
    // a day click and is ignored for a save.
    bool Attempt(Action action, int cell = kCellOfThe3rd) {
        return action == Action::DayClick ? ClickDay(cell) : AcceptSave(dlg);
    }
    // Registers a text for the cell, or deletes its text, through the input dialog's buttons.
    void Change(Unsaved how, int cell = kCellOfThe3rd) {
        if (how == Unsaved::None) {
            return;
        }
        // The script has to be queued before the click, since the input dialog opens and finishes
        // while the click is being handled. Queued afterwards, it would miss this dialog and act
        // on a later one.
        ui.OnNextDialog([how](CDialog& d) {
            if (how == Unsaved::Registered) {
                auto* combo = static_cast<QComboBox*>(d.GetDlgItem(IDC_SCHEDULE_COMBO)->Widget());
                // The text goes through the combo box's line edit as key input, as a user would
                // enter it, so the normal path for registering is exercised.
                TypeText(combo->lineEdit(), QStringLiteral(u"会議"));
            }
            const int button = how == Unsaved::Registered ? IDOK : IDC_DELETE_SCHEDULE_BUTTON;
            Click(d, button);
        });
        // QVERIFY returns only from this helper on failure. The test is marked as failed, but the
        // calling function continues with its next statement.
        QVERIFY(ClickDay(cell));
    }
    // Checks that exactly one message box has appeared since the list was last cleared. The count
    // comes first because a mismatch leaves the helper before entry 0 is read. Tests that expect a
    // second box later must call ClearBoxes() in between.
    void ExpectOnlyBox(const QByteArray& text, const QByteArray& caption, UINT type) {
        QCOMPARE(ui.Boxes().size(), std::size_t(1));
        QCOMPARE(ui.Boxes()[0].text, text);
        QCOMPARE(ui.Boxes()[0].caption, caption);
        QCOMPARE(ui.Boxes()[0].type, type);
    }
};

}  // namespace

// Lets the enums travel through the QVariant-based test data used by addColumn and QFETCH. The
// macro specialises a Qt template and so has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Unsaved)
Q_DECLARE_METATYPE(CloseBy)

class ChangeTrackingTest : public QObject {
    Q_OBJECT
  private slots:
    void firstClickAndFirstSaveAfterStartUpPass_data();
    void firstClickAndFirstSaveAfterStartUpPass();
    void focusWithoutChangePasses_data();
    void focusWithoutChangePasses();
    void editsAreComparedByteForByte_data();
    void editsAreComparedByteForByte();
    void pendingBlocksClicksAndSavesUntilTheConfirm_data();
    void pendingBlocksClicksAndSavesUntilTheConfirm();
    void onlyACompleteWriteClearsTheUnsavedState_data();
    void onlyACompleteWriteClearsTheUnsavedState();
    void confirmRefusedWhileUnsaved_data();
    void confirmRefusedWhileUnsaved();
    void closingAsksWhileUnsaved_data();
    void closingAsksWhileUnsaved();
};

void ChangeTrackingTest::firstClickAndFirstSaveAfterStartUpPass_data() {
    QTest::addColumn<Action>("action");
    QTest::newRow("a day click") << Action::DayClick;
    QTest::newRow("a save") << Action::Save;
}

// Start-up leaves editTouched set, because the month edit's focus handler has already run. The
// first operation must still pass, as the texts equal their base texts, and it must clear the
// mark.
void ChangeTrackingTest::firstClickAndFirstSaveAfterStartUpPass() {
    QFETCH(Action, action);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    QVERIFY(cal.Attempt(action));
    QVERIFY(cal.ui.Boxes().empty());
    QCOMPARE(cal.dlg.Model().Tracking().editTouched, 0);
    QCOMPARE(cal.dlg.Model().Tracking().justConfirmed, 0);
    QCOMPARE(cal.dlg.Model().Tracking().confirmPending, 0);
    // An accepted day click also records the month and year texts it was made with. This is
    // checked for the click alone, so nothing is claimed about those fields after a save.
    if (action == Action::DayClick) {
        QCOMPARE(cal.dlg.Model().Tracking().editedMonthText, QByteArray(" 5"));
        QCOMPARE(cal.dlg.Model().Tracking().editedYearText, QByteArray("2006"));
    }
}

void ChangeTrackingTest::focusWithoutChangePasses_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("edit");
    QTest::newRow("month edit focused, then a day click") << Action::DayClick << IDC_MONTH_EDIT;
    QTest::newRow("year edit focused, then a day click") << Action::DayClick << IDC_YEAR_EDIT;
    QTest::newRow("month edit focused, then a save") << Action::Save << IDC_MONTH_EDIT;
    QTest::newRow("year edit focused, then a save") << Action::Save << IDC_YEAR_EDIT;
}

void ChangeTrackingTest::focusWithoutChangePasses() {
    QFETCH(Action, action);
    QFETCH(int, edit);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // This first operation uses up the mark left by start-up. Without it, the mark found after
    // SetFocus() could be the old one and would prove nothing about the focus handler.
    QVERIFY(cal.Attempt(action));
    QCOMPARE(cal.dlg.Model().Tracking().editTouched, 0);
    cal.dlg.GetDlgItem(edit)->SetFocus();
    QCOMPARE(cal.dlg.Model().Tracking().editTouched, kMarkSet);
    // Focus alone sets the mark but changes no text. The second operation therefore has to compare
    // the texts, find them equal, pass without a box and clear the mark again.
    QVERIFY(cal.Attempt(action));
    QVERIFY(cal.ui.Boxes().empty());
    QCOMPARE(cal.dlg.Model().Tracking().editTouched, 0);
}

// The edits are typed over after they gained the focus at " 5" and "2006". A refused save puts
// them back; a refused click leaves them and waits for the confirm. Neither touches the
// unsaved state.
void ChangeTrackingTest::editsAreComparedByteForByte_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QByteArray>("message");
    // An empty message stands for an accepted operation; the test derives its expected outcome
    // from it.
    const QByteArray accepted;
    QTest::newRow("the former texts typed back pass a click")
        << Action::DayClick << QStringLiteral(" 5") << QStringLiteral("2006") << accepted;
    // "5" and " 5" name the same month but differ in their bytes, and the bytes decide. Comparing
    // the parsed numbers would wrongly let this row and the "05" row through.
    QTest::newRow("5 for  5 stops a click")
        << Action::DayClick << QStringLiteral("5") << QStringLiteral("2006") << ConfirmFirstText();
    QTest::newRow("05 for  5 stops a click")
        << Action::DayClick << QStringLiteral("05") << QStringLiteral("2006") << ConfirmFirstText();
    QTest::newRow("6 for  5 stops a click")
        << Action::DayClick << QStringLiteral("6") << QStringLiteral("2006") << ConfirmFirstText();
    QTest::newRow("a blank after the year stops a click")
        << Action::DayClick << QStringLiteral(" 5") << QStringLiteral("2006 ")
        << ConfirmFirstText();
    // Each full-width digit takes two bytes in CP932, so this year is eight bytes long against the
    // four of "2006".
    QTest::newRow("a full-width year stops a click")
        << Action::DayClick << QStringLiteral(" 5") << QStringLiteral(u"２００６")
        << ConfirmFirstText();
    QTest::newRow("the former texts typed back pass a save")
        << Action::Save << QStringLiteral(" 5") << QStringLiteral("2006") << accepted;
    QTest::newRow("5 for  5 stops a save with the month message")
        << Action::Save << QStringLiteral("5") << QStringLiteral("2006") << MonthChangedText();
    QTest::newRow("2007 stops a save with the year message")
        << Action::Save << QStringLiteral(" 5") << QStringLiteral("2007") << YearChangedText();
    // With both edits changed only one box may appear, which fixes the order of the checks: month
    // first, then year.
    QTest::newRow("both changed stop a save with the month message")
        << Action::Save << QStringLiteral("6") << QStringLiteral("2007") << MonthChangedText();
}

void ChangeTrackingTest::editsAreComparedByteForByte() {
    QFETCH(Action, action);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QByteArray, message);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // Both flags are set directly, without registering or deleting a text. The two checks at the
    // end can then show that neither an accepted nor a refused operation resets them.
    cal.dlg.Model().Tracking().scheduleModified = kFlagSet;
    cal.dlg.Model().Tracking().scheduleDeleted = kFlagSet;
    cal.TypeOver(IDC_MONTH_EDIT, month);
    cal.TypeOver(IDC_YEAR_EDIT, year);
    const bool accepted = message.isEmpty();
    QCOMPARE(cal.Attempt(action), accepted);
    if (accepted) {
        QVERIFY(cal.ui.Boxes().empty());
        QCOMPARE(cal.dlg.Model().Tracking().editTouched, 0);
    } else {
        cal.ExpectOnlyBox(message, CautionCaption(), MB_OK);
        // A refusal leaves the mark set, so the next attempt does not take the edits for
        // untouched.
        QCOMPARE(cal.dlg.Model().Tracking().editTouched, kMarkSet);
        QCOMPARE(cal.dlg.Model().Tracking().justConfirmed, 0);
    }
    // Only a refused save restores the edits. After a refused click the typed text stays in place,
    // so that the user can still confirm the new month: "6" remains "6" after a click but goes
    // back to " 5" after a save.
    const bool putBack = !accepted && action == Action::Save;
    QCOMPARE(cal.Text(IDC_MONTH_EDIT), putBack ? QByteArray(" 5") : ToCp932(month));
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), putBack ? QByteArray("2006") : ToCp932(year));
    // The pending mark is expected in just one of the four combinations, the refused day click. A
    // refused save needs none, as its edits have already been put back.
    QCOMPARE(cal.dlg.Model().Tracking().confirmPending,
             !accepted && action == Action::DayClick ? kMarkSet : 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, kFlagSet);
}

// Once a click is refused for a changed month, every click and save is refused without
// comparing, until the confirm is pressed, even a confirm that is itself refused.
void ChangeTrackingTest::pendingBlocksClicksAndSavesUntilTheConfirm_data() {
    QTest::addColumn<Unsaved>("before");
    QTest::newRow("an accepted confirm ends it") << Unsaved::None;
    QTest::newRow("a refused confirm ends it too") << Unsaved::Registered;
}

void ChangeTrackingTest::pendingBlocksClicksAndSavesUntilTheConfirm() {
    QFETCH(Unsaved, before);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    cal.Change(before);
    // Remembered because the value depends on the row: the flag is set after a registered text and
    // clear otherwise. The refusals that follow must leave it as it was.
    const int modified = cal.dlg.Model().Tracking().scheduleModified;
    cal.TypeOver(IDC_MONTH_EDIT, QStringLiteral("6"));
    QVERIFY(!cal.ClickDay(5));
    QCOMPARE(cal.dlg.Model().Tracking().confirmPending, kMarkSet);
    // Typing the former text back would satisfy a comparison. The refusals below can therefore
    // come only from the pending mark.
    cal.TypeOver(IDC_MONTH_EDIT, QStringLiteral(" 5"));
    QVERIFY(!cal.ClickDay(6));
    // This cell has no day in May 2006, since day 31 is in cell 31. The click still has to bring
    // up the box, so the pending mark is tested before the cell's content.
    QVERIFY(!cal.ClickDay(kCellAfterTheLast));
    QVERIFY(!AcceptSave(cal.dlg));
    // One box for each refusal: the click that found the changed month, two clicks while pending,
    // and one save.
    QCOMPARE(cal.ui.Boxes().size(), std::size_t(4));
    for (const ScriptedUi::Box& box : cal.ui.Boxes()) {
        QCOMPARE(box.text, ConfirmFirstText());
        QCOMPARE(box.caption, CautionCaption());
        QCOMPARE(box.type, MB_OK);
    }
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, modified);
    QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray(" 5"));

    // With a registered text the confirm is itself refused because of the unsaved state, yet the
    // pending mark must be gone in both rows.
    QCOMPARE(AcceptConfirm(cal.dlg), before == Unsaved::None);
    QCOMPARE(cal.dlg.Model().Tracking().confirmPending, 0);
    // The earlier refusals, and in the second row the refused confirm, have left boxes in the
    // list. They must go before the empty check below can speak for the last click alone.
    cal.ui.ClearBoxes();
    QVERIFY(cal.ClickDay(5));
    QVERIFY(cal.ui.Boxes().empty());
}

// Only a month file written completely clears the unsaved state; a save that is refused or
// not (yet) written leaves it, so the confirm stays refused and closing still asks.
void ChangeTrackingTest::onlyACompleteWriteClearsTheUnsavedState_data() {
    // An empty month means that the edit is left alone, which is also what makes the save
    // acceptable. The pending column adds a refused day click before the save, and written says
    // whether the save is followed by a complete write.
    QTest::addColumn<Unsaved>("change");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("written");
    QTest::newRow("a register, then a save written completely")
        << Unsaved::Registered << QString() << false << true;
    QTest::newRow("a delete, then a save written completely")
        << Unsaved::Deleted << QString() << false << true;
    QTest::newRow("a register, then a save accepted but not written")
        << Unsaved::Registered << QString() << false << false;
    QTest::newRow("a delete, then a save refused for a changed month")
        << Unsaved::Deleted << QStringLiteral("6") << false << false;
    QTest::newRow("a register, then a save refused while a confirm is pending")
        << Unsaved::Registered << QStringLiteral("6") << true << false;
}

void ChangeTrackingTest::onlyACompleteWriteClearsTheUnsavedState() {
    QFETCH(Unsaved, change);
    QFETCH(QString, month);
    QFETCH(bool, pending);
    QFETCH(bool, written);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    cal.Change(change);
    if (!month.isEmpty()) {
        cal.TypeOver(IDC_MONTH_EDIT, month);
    }
    if (pending) {
        // Clicking after the month was changed is what sets the pending mark, so the save below is
        // refused for that reason and not through its own comparison.
        QVERIFY(!cal.ClickDay(5));
    }
    QCOMPARE(AcceptSave(cal.dlg), month.isEmpty());
    if (written) {
        // An accepted save does not clear the flags by itself; the third row depends on that. The
        // test reports the complete write here, which clears both flags and sets monthSaved.
        MarkMonthSaved(cal.dlg.Model().Tracking());
    }
    // A delete sets both flags and a register only scheduleModified, so this one is expected only
    // in the rows that delete and do not write.
    const int deleted = change == Unsaved::Deleted ? kFlagSet : 0;
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, written ? 0 : kFlagSet);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, written ? 0 : deleted);
    QCOMPARE(cal.dlg.Model().Tracking().monthSaved, written ? kFlagSet : 0);

    cal.ui.ClearBoxes();
    // The answer is queued for every row but used only where the question appears. After a
    // complete write the window closes without asking and the answer stays unused.
    cal.ui.AnswerNext(IDNO);
    cal.dlg.Window()->close();
    QCOMPARE(cal.ui.Boxes().size(), std::size_t(written ? 0 : 1));
    QCOMPARE(cal.dlg.IsEnded(), written);
}

void ChangeTrackingTest::confirmRefusedWhileUnsaved_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("a changed month goes back") << QStringLiteral("6") << QStringLiteral("2006");
    QTest::newRow("a changed year goes back") << QStringLiteral(" 5") << QStringLiteral("2007");
    QTest::newRow("unchanged edits stay") << QStringLiteral(" 5") << QStringLiteral("2006");
}

void ChangeTrackingTest::confirmRefusedWhileUnsaved() {
    QFETCH(QString, month);
    QFETCH(QString, year);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // A registered text that has not been saved is what makes the confirm refuse, whatever the
    // edits contain.
    cal.Change(Unsaved::Registered);
    cal.TypeOver(IDC_MONTH_EDIT, month);
    cal.TypeOver(IDC_YEAR_EDIT, year);
    QVERIFY(!AcceptConfirm(cal.dlg));
    cal.ExpectOnlyBox(SaveFirstText(), WarningCaption(), MB_OK);
    // The edits return to the month still on display, but the base texts keep what was typed. In
    // the first row the edit shows " 5" while baseMonthText holds "6", so a plain comparison on
    // the next click would find a change that the user no longer sees.
    QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray(" 5"));
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), QByteArray("2006"));
    QCOMPARE(cal.dlg.Model().Tracking().baseMonthText, ToCp932(month));
    QCOMPARE(cal.dlg.Model().Tracking().baseYearText, ToCp932(year));
    // This mark bridges that difference: it lets the next click pass once without a comparison,
    // and that click clears it again.
    QCOMPARE(cal.dlg.Model().Tracking().justConfirmed, kMarkSet);
    QCOMPARE(cal.dlg.Model().Tracking().confirmPending, 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);

    // The next click goes through without comparing the edits with the refused texts.
    cal.ui.ClearBoxes();
    QVERIFY(cal.ClickDay(5));
    QVERIFY(cal.ui.Boxes().empty());
    QCOMPARE(cal.dlg.Model().Tracking().justConfirmed, 0);
}

// The close box, the window menu's Close, Esc and Enter outside a push button all ask the same
// question while texts are unsaved, and close at once otherwise.
void ChangeTrackingTest::closingAsksWhileUnsaved_data() {
    // An answer of 0 means that no question is expected and none is scripted. The other rows pair
    // each kind of unsaved change with Yes or No.
    QTest::addColumn<CloseBy>("how");
    QTest::addColumn<Unsaved>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::newRow("close box, nothing unsaved: closes at once")
        << CloseBy::CloseBox << Unsaved::None << 0;
    QTest::newRow("Esc, nothing unsaved: closes at once") << CloseBy::Escape << Unsaved::None << 0;
    QTest::newRow("Enter in an edit, nothing unsaved: closes at once")
        << CloseBy::EnterInEdit << Unsaved::None << 0;
    QTest::newRow("close box after a register: No keeps the window")
        << CloseBy::CloseBox << Unsaved::Registered << IDNO;
    QTest::newRow("close box after a register: Yes closes it")
        << CloseBy::CloseBox << Unsaved::Registered << IDYES;
    QTest::newRow("close box after a delete: No keeps the window")
        << CloseBy::CloseBox << Unsaved::Deleted << IDNO;
    QTest::newRow("close box after a delete: Yes closes it")
        << CloseBy::CloseBox << Unsaved::Deleted << IDYES;
    QTest::newRow("window menu after a register: Yes closes it")
        << CloseBy::WindowMenu << Unsaved::Registered << IDYES;
    QTest::newRow("Esc after a register: No keeps the window")
        << CloseBy::Escape << Unsaved::Registered << IDNO;
    QTest::newRow("Esc after a register: Yes closes it")
        << CloseBy::Escape << Unsaved::Registered << IDYES;
    QTest::newRow("Enter in an edit after a register: No keeps the window")
        << CloseBy::EnterInEdit << Unsaved::Registered << IDNO;
    QTest::newRow("Enter in an edit after a register: Yes closes it")
        << CloseBy::EnterInEdit << Unsaved::Registered << IDYES;
}

void ChangeTrackingTest::closingAsksWhileUnsaved() {
    QFETCH(CloseBy, how);
    QFETCH(Unsaved, unsaved);
    QFETCH(int, answer);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    cal.Change(unsaved);
    // Taken after the change, so that it holds the registered text or what a delete leaves. It
    // shows later that answering No loses nothing.
    const QByteArray cellText = cal.dlg.Model().Text(kCellOfThe3rd);
    // The answer has to be queued before the closing step, because the question is asked and
    // answered while that step is still running.
    if (answer != 0) {
        cal.ui.AnswerNext(answer);
    }
    switch (how) {
        case CloseBy::CloseBox:
            cal.dlg.Window()->close();
            break;
        case CloseBy::WindowMenu:
            cal.dlg.SendSysCommand(SC_CLOSE);
            break;
        case CloseBy::Escape:
            // The key is sent to an edit that has the focus, which shows that the edit does not
            // keep Esc to itself and that it reaches the dialog.
            cal.dlg.GetDlgItem(IDC_MONTH_EDIT)->SetFocus();
            QTest::keyClick(cal.Widget(IDC_MONTH_EDIT), Qt::Key_Escape);
            break;
        case CloseBy::EnterInEdit:
            cal.dlg.GetDlgItem(IDC_YEAR_EDIT)->SetFocus();
            QTest::keyClick(cal.Widget(IDC_YEAR_EDIT), Qt::Key_Return);
            break;
    }
    if (unsaved == Unsaved::None) {
        QVERIFY(cal.ui.Boxes().empty());
    } else {
        cal.ExpectOnlyBox(CloseQuestionText(), CloseQuestionCaption(), MB_YESNO);
    }
    // Both 0 and IDYES lead to a closed window, the first without a question and the second after
    // it; only IDNO keeps it open.
    const bool closes = answer != IDNO;
    QCOMPARE(cal.dlg.IsEnded(), closes);
    QCOMPARE(cal.dlg.Window()->isVisible(), !closes);
    if (closes) {
        // The result is the same for each way of closing, Enter included, so a caller cannot tell
        // them apart by it.
        QCOMPARE(cal.dlg.Result(), IDCANCEL);
    } else {
        QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), cellText);
        // Answering No must also leave the unsaved state in place, or the next attempt to close
        // would no longer ask.
        QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    }
}

// Creates the application object and runs the slots in the order of their declaration. The moc
// output is included below because the test class is defined in this source file.
QTEST_MAIN(ChangeTrackingTest)
#include "tst_changetracking.moc"
