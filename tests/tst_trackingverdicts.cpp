// SPDX-License-Identifier: MIT
#include <QTest>

#include <optional>

#include "core/ChangeTracking.h"
#include "core/Text.h"
#include "support/ExpectedTexts.h"

// The change-tracking rules' verdicts, decided from the edits' texts and the flags, with no
// window: whether the handler goes on, which message shows, which texts go back into the edits,
// and how the flags stand afterwards.

namespace {

// The program-wide flags and texts, as a row sets them before the rule and expects them after.
struct Flags {
    // The defaults describe a month at rest: each flag down, both pairs of texts at May 2006. A
    // row sets only what differs from that. The flags are int, not bool, because the rules tell
    // kFlagSet from kMarkSet.
    int scheduleModified = 0;
    int scheduleDeleted = 0;
    int monthSaved = 0;
    int justConfirmed = 0;
    int confirmPending = 0;
    int editTouched = 0;
    // The month is two characters wide with a leading blank, the same form as in the edits of the
    // rows. The rules are given texts, so "5" would not stand for " 5" here.
    EditTexts base{" 5", "2006"};
    EditTexts edited{" 5", "2006"};
};

// A fresh state as the row sets it before the rule.
ChangeTracking Store(const Flags& flags) {
    // A field added to ChangeTracking has to be added to Flags, here and in Difference; otherwise
    // the rows neither set it nor notice a change to it.
    ChangeTracking tracking;
    tracking.scheduleModified = flags.scheduleModified;
    tracking.scheduleDeleted = flags.scheduleDeleted;
    tracking.monthSaved = flags.monthSaved;
    tracking.justConfirmed = flags.justConfirmed;
    tracking.confirmPending = flags.confirmPending;
    tracking.editTouched = flags.editTouched;
    tracking.baseMonthText = flags.base.month;
    tracking.baseYearText = flags.base.year;
    tracking.editedMonthText = flags.edited.month;
    tracking.editedYearText = flags.edited.year;
    return tracking;
}

// Where the flags differ from the expected ones; empty when they agree.
QByteArray Difference(const ChangeTracking& tracking, const Flags& expected) {
    // Collects the names of the differing fields instead of stopping at the first, so a failed row
    // shows the whole effect, for instance "confirmPending baseMonthText ".
    QByteArray differences;
    // Generic parameters let the same lambda compare the int flags and the texts.
    const auto compare = [&differences](const char* name, const auto& actual, const auto& want) {
        if (actual != want) {
            differences += QByteArray(name) + " ";
        }
    };
    compare("scheduleModified", tracking.scheduleModified, expected.scheduleModified);
    compare("scheduleDeleted", tracking.scheduleDeleted, expected.scheduleDeleted);
    compare("monthSaved", tracking.monthSaved, expected.monthSaved);
    compare("justConfirmed", tracking.justConfirmed, expected.justConfirmed);
    compare("confirmPending", tracking.confirmPending, expected.confirmPending);
    compare("editTouched", tracking.editTouched, expected.editTouched);
    compare("baseMonthText", tracking.baseMonthText, expected.base.month);
    compare("baseYearText", tracking.baseYearText, expected.base.year);
    compare("editedMonthText", tracking.editedMonthText, expected.edited.month);
    compare("editedYearText", tracking.editedYearText, expected.edited.year);
    return differences;
}

// Lets a data row name the function it tests, so one test body serves the four rules.
enum class Rule { DayClick, Save, Confirm, Close };

// The tracking state is passed by reference because a rule changes it as well as returning a
// verdict; the caller checks both.
TrackingVerdict Decide(Rule rule, ChangeTracking& tracking, const EditTexts& edits) {
    switch (rule) {
        case Rule::DayClick:
            return DecideDayClick(tracking, edits);
        case Rule::Save:
            return DecideSave(tracking, edits);
        case Rule::Confirm:
            return DecideConfirm(tracking, edits);
        case Rule::Close:
            break;
    }
    // Close leaves the switch by its break and ends here. It is the one rule that does not get the
    // edits, so their texts cannot influence it.
    return DecideClose(tracking);
}

// The state after an edit has had the focus: editTouched is up, while the edited texts keep their
// default. A different base can be given, and the rest stays at rest.
Flags Touched(EditTexts base = {" 5", "2006"}) {
    Flags flags;
    flags.editTouched = kMarkSet;
    flags.base = base;
    return flags;
}

}  // namespace

// QTest columns hold these types as QVariant values, which needs them declared as metatypes. The
// declarations have to stand outside the unnamed namespace and before their first use in addColumn
// or QFETCH.
Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(EditTexts)
Q_DECLARE_METATYPE(TrackingMessage)
Q_DECLARE_METATYPE(std::optional<EditTexts>)

class TrackingVerdictsTest : public QObject {
    Q_OBJECT
  private slots:
    void verdicts_data();
    void verdicts();
    void messages_data();
    void messages();
    void savedMonthClearsTheUnsavedState();
    void registerAndDeleteSetTheUnsavedState_data();
    void registerAndDeleteSetTheUnsavedState();
};

void TrackingVerdictsTest::verdicts_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<Flags>("before");
    QTest::addColumn<EditTexts>("edits");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<TrackingMessage>("message");
    QTest::addColumn<std::optional<EditTexts>>("restore");
    QTest::addColumn<Flags>("after");

    // Measured against the default base, june differs in the month alone and may2007 in the year
    // alone, so each row shows which of the two comparisons decided.
    const EditTexts may{" 5", "2006"};
    const EditTexts june{" 6", "2006"};
    const EditTexts may2007{" 5", "2007"};
    const std::optional<EditTexts> none;

    {
        // The edits equal the default texts, so recording them leaves the default state.
        Flags after;
        QTest::newRow("day click with untouched edits is accepted and records the edits")
            << Rule::DayClick << Flags{} << may << true << TrackingMessage::None << none << after;
    }
    {
        Flags before = Touched();
        // Starts from a fresh state, not from before: the accepted click has to take editTouched
        // down again.
        Flags after;
        after.base = before.base;
        after.edited = may;
        QTest::newRow("day click after a focus with the texts unchanged is accepted")
            << Rule::DayClick << before << may << true << TrackingMessage::None << none << after;
    }
    {
        Flags before = Touched();
        Flags after = before;
        // The refused click raises confirmPending and changes nothing else. editTouched stays up,
        // and the edited texts stay at " 5", so june is not recorded.
        after.confirmPending = kMarkSet;
        QTest::newRow("day click with a changed month waits for the confirm")
            << Rule::DayClick << before << june << false << TrackingMessage::ConfirmFirst << none
            << after;
        QTest::newRow("day click with a changed year waits for the confirm")
            << Rule::DayClick << before << may2007 << false << TrackingMessage::ConfirmFirst << none
            << after;
    }
    {
        // The edits equal the base and editTouched is down, so comparing the texts would let the
        // click through. The pending confirm decides before that, and the state stays as it was.
        Flags before;
        before.confirmPending = kMarkSet;
        QTest::newRow("day click while the confirm is pending is refused, whatever the edits")
            << Rule::DayClick << before << may << false << TrackingMessage::ConfirmFirst << none
            << before;
    }
    {
        // justConfirmed outranks the comparison: june differs from the base and the click is still
        // accepted. The click uses the mark up, takes editTouched down and records june as the
        // edited texts, while the base stays at May.
        Flags before = Touched();
        before.justConfirmed = kMarkSet;
        Flags after;
        after.base = before.base;
        after.edited = june;
        QTest::newRow("day click just after the confirm is accepted with changed edits")
            << Rule::DayClick << before << june << true << TrackingMessage::None << none << after;
    }
    {
        // Unlike the day click, a refused save does not raise confirmPending. It returns the base
        // texts for the edits and leaves the whole state alone, so editTouched is still up for the
        // next attempt.
        Flags before = Touched();
        QTest::newRow("save with a changed month puts the base texts back")
            << Rule::Save << before << june << false << TrackingMessage::ConfirmMonthFirst
            << std::optional(before.base) << before;
        QTest::newRow("save with a changed year puts the base texts back")
            << Rule::Save << before << may2007 << false << TrackingMessage::ConfirmYearFirst
            << std::optional(before.base) << before;
        // Both texts differ here, so the order of the comparisons shows: the month is named first.
        // The restored pair still holds both base texts.
        QTest::newRow("save with month and year changed names the month")
            << Rule::Save << before << EditTexts{" 6", "2007"} << false
            << TrackingMessage::ConfirmMonthFirst << std::optional(before.base) << before;
        // An accepted save takes editTouched down, and that is its only effect on the state here.
        Flags after = before;
        after.editTouched = 0;
        QTest::newRow("save after a focus with the texts unchanged is accepted")
            << Rule::Save << before << may << true << TrackingMessage::None << none << after;
    }
    {
        // june differs from the base and editTouched is up, yet the message is not the one about
        // the month: the pending confirm is looked at first, and on that path no texts are
        // returned.
        Flags before;
        before.confirmPending = kMarkSet;
        before.editTouched = kMarkSet;
        QTest::newRow("save while the confirm is pending is refused and puts nothing back")
            << Rule::Save << before << june << false << TrackingMessage::ConfirmFirst << none
            << before;
    }
    {
        Flags before = Touched();
        before.justConfirmed = kMarkSet;
        before.scheduleModified = kFlagSet;
        // The accepted save uses up justConfirmed and editTouched. scheduleModified stays up
        // because deciding is not saving; MarkMonthSaved takes it down in a separate step. The
        // base texts stay at May although the edits say June.
        Flags after = before;
        after.justConfirmed = 0;
        after.editTouched = 0;
        QTest::newRow("save just after the confirm is accepted and keeps the unsaved state")
            << Rule::Save << before << june << true << TrackingMessage::None << none << after;
    }
    {
        // The confirm answers the pending request: confirmPending goes down, justConfirmed goes up
        // and june becomes the base. editTouched stays up, and the edited texts stay at May, since
        // an accepted day click is what records them.
        Flags before = Touched();
        before.confirmPending = kMarkSet;
        Flags after = before;
        after.justConfirmed = kMarkSet;
        after.confirmPending = 0;
        after.base = june;
        QTest::newRow("confirm with nothing unsaved is accepted and takes the edits as base")
            << Rule::Confirm << before << june << true << TrackingMessage::None << none << after;
    }
    {
        // A refused confirm is not without effect. It returns the edited texts, " 5", for the
        // edits, but justConfirmed still goes up and the base still becomes june. The expected
        // state therefore differs from the one before, although the verdict is a refusal.
        Flags before;
        before.scheduleModified = kFlagSet;
        Flags after = before;
        after.justConfirmed = kMarkSet;
        after.base = june;
        QTest::newRow("confirm with registered texts unsaved puts back the day click's texts")
            << Rule::Confirm << before << june << false << TrackingMessage::SaveFirst
            << std::optional(before.edited) << after;
        // The edits already show the edited texts, so there is nothing to put back. The refusal
        // and its message are the same as in the row above.
        after.base = may;
        QTest::newRow("confirm with texts unsaved and the edits as at the day click puts nothing")
            << Rule::Confirm << before << may << false << TrackingMessage::SaveFirst << none
            << after;
    }
    {
        // monthSaved outweighs scheduleModified for the confirm: with both up, the texts do not
        // count as unsaved.
        Flags before;
        before.scheduleModified = kFlagSet;
        before.monthSaved = kFlagSet;
        Flags after = before;
        after.justConfirmed = kMarkSet;
        after.base = june;
        QTest::newRow("confirm after a save, modified flag still up, is accepted")
            << Rule::Confirm << before << june << true << TrackingMessage::None << none << after;
    }
    {
        // The confirm does not look at scheduleDeleted alone, whereas the close below asks for
        // that flag by itself.
        Flags before;
        before.scheduleDeleted = kFlagSet;
        Flags after = before;
        after.justConfirmed = kMarkSet;
        after.base = june;
        QTest::newRow("confirm with only the deleted flag up is accepted")
            << Rule::Confirm << before << june << true << TrackingMessage::None << none << after;
    }
    // The edits column has to be filled in each row, though Decide does not pass it on for the
    // close.
    QTest::newRow("close with nothing unsaved closes at once")
        << Rule::Close << Flags{} << may << true << TrackingMessage::None << none << Flags{};
    {
        // Either flag alone is enough for the question. The state before is also the one expected
        // after, since asking must not change what is unsaved.
        Flags modified;
        modified.scheduleModified = kFlagSet;
        QTest::newRow("close with registered texts unsaved asks")
            << Rule::Close << modified << may << false << TrackingMessage::CloseWithoutSaving
            << none << modified;
        Flags deleted;
        deleted.scheduleDeleted = kFlagSet;
        QTest::newRow("close with a deleted text unsaved asks")
            << Rule::Close << deleted << may << false << TrackingMessage::CloseWithoutSaving << none
            << deleted;
    }
    {
        // kMarkSet is not zero, so a plain truth test would ask here. The close looks for the one
        // value kFlagSet, and the row holds that difference between the two constants.
        Flags marks;
        marks.scheduleModified = kMarkSet;
        QTest::newRow("close compares the unsaved flag with 1 exactly")
            << Rule::Close << marks << may << true << TrackingMessage::None << none << marks;
    }
}

void TrackingVerdictsTest::verdicts() {
    QFETCH(Rule, rule);
    QFETCH(Flags, before);
    QFETCH(EditTexts, edits);
    QFETCH(bool, accept);
    QFETCH(TrackingMessage, message);
    QFETCH(std::optional<EditTexts>, restore);
    QFETCH(Flags, after);
    ChangeTracking tracking = Store(before);
    // Works on the state in place, so the comparison at the end sees what the rule left behind.
    const TrackingVerdict verdict = Decide(rule, tracking, edits);
    QCOMPARE(verdict.accept, accept);
    QCOMPARE(verdict.message, message);
    // Compared before the texts are read: QCOMPARE returns from the test when it fails, so below
    // this line both optionals are filled or both are empty.
    QCOMPARE(verdict.restore.has_value(), restore.has_value());
    if (restore) {
        QCOMPARE(verdict.restore->month, restore->month);
        QCOMPARE(verdict.restore->year, restore->year);
    }
    // Covers the fields a row did not mention too, so a rule that changes an unrelated flag fails
    // here.
    const QByteArray differences = Difference(tracking, after);
    QVERIFY2(differences.isEmpty(), differences.constData());
}

void TrackingVerdictsTest::messages_data() {
    QTest::addColumn<TrackingMessage>("message");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("caption");
    // No message gives two empty texts, not a missing value.
    QTest::newRow("no message") << TrackingMessage::None << QByteArray() << QByteArray();
    QTest::newRow("confirm first")
        << TrackingMessage::ConfirmFirst << ConfirmFirstText() << CautionCaption();
    QTest::newRow("month changed before the save")
        << TrackingMessage::ConfirmMonthFirst << MonthChangedText() << CautionCaption();
    QTest::newRow("year changed before the save")
        << TrackingMessage::ConfirmYearFirst << YearChangedText() << CautionCaption();
    QTest::newRow("save first, with a blank before the caption")
        << TrackingMessage::SaveFirst << SaveFirstText() << WarningCaption();
    QTest::newRow("close without saving")
        << TrackingMessage::CloseWithoutSaving << CloseQuestionText() << CloseQuestionCaption();
}

void TrackingVerdictsTest::messages() {
    QFETCH(TrackingMessage, message);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, caption);
    const TrackingMessageText shown = MessageText(message);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.caption, caption);
}

// Checks the step that follows an accepted save: both unsaved flags go down together and
// monthSaved goes up.
void TrackingVerdictsTest::savedMonthClearsTheUnsavedState() {
    Flags before = Touched();
    before.scheduleModified = kFlagSet;
    before.scheduleDeleted = kFlagSet;
    ChangeTracking tracking = Store(before);
    MarkMonthSaved(tracking);
    // Copied from the state before, so editTouched and the texts are expected to be left alone.
    Flags after = before;
    after.scheduleModified = 0;
    after.scheduleDeleted = 0;
    after.monthSaved = kFlagSet;
    const QByteArray differences = Difference(tracking, after);
    QVERIFY2(differences.isEmpty(), differences.constData());
    // The changed flags have to be enough for the close rule to let the window go without a
    // question.
    QVERIFY(DecideClose(tracking).accept);
}

// The input dialog's register and delete, as the day click applies them to a saved month.
void TrackingVerdictsTest::registerAndDeleteSetTheUnsavedState_data() {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("a registered text") << false;
    QTest::newRow("a deleted text") << true;
}

void TrackingVerdictsTest::registerAndDeleteSetTheUnsavedState() {
    QFETCH(bool, deleted);
    Flags before;
    // Starts from a saved month because a new text has to take monthSaved down again. If it stayed
    // up, the confirm would accept with the new text unsaved.
    before.monthSaved = kFlagSet;
    ChangeTracking tracking = Store(before);
    if (deleted) {
        MarkTextDeleted(tracking);
    } else {
        MarkTextRegistered(tracking);
    }
    // A fresh Flags, so monthSaved is expected to be 0 here.
    Flags after;
    after.scheduleModified = kFlagSet;
    // A delete raises both flags, a register scheduleModified alone.
    after.scheduleDeleted = deleted ? kFlagSet : 0;
    const QByteArray differences = Difference(tracking, after);
    QVERIFY2(differences.isEmpty(), differences.constData());
    // The helper and the close rule read the same state, so both must call it unsaved.
    QVERIFY(HasUnsavedTexts(tracking));
    QCOMPARE(DecideClose(tracking).message, TrackingMessage::CloseWithoutSaving);
}

// Runs without an application object; the rules work on plain values and need no event loop.
QTEST_APPLESS_MAIN(TrackingVerdictsTest)
#include "tst_trackingverdicts.moc"
