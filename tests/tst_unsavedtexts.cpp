// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/DataFile.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/RecoveryFile.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "platform/SessionCommit.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ExpectedTexts.h"
#include "support/ShownInput.h"
#include "support/ShownWindow.h"

// The recovery file through the calendar window's own handlers: kept after every register and
// delete, gone after a complete save or a confirmed close, offered back at the next start, and
// the close question at logout. Month files change only by the save.

namespace {

// May 2006 starts on a Monday: cell k holds day k.

const QString kMay = QStringLiteral("FNo20065");
const QString kMarch = QStringLiteral("FNo20063");
const QString kRecovery = QString::fromLatin1(kRecoveryFileName);

// Padded to be indexed by cell, so the tests can replace the text of a later cell, such as 10 or
// 20, without resizing the list.
QByteArrayList MayTexts() {
    return Padded({mb(u8"元日"), mb(u8"朝会"), mb(u8"昼食"), mb(u8"夕会")});
}

ShownCalendar::Files MayFile() {
    return {{kMay, Lines(MayTexts())}};
}

// Reads the file anew at each call. No value means either that the file is missing or that it
// cannot be parsed, so a test that has to tell these apart asks Exists as well.
std::optional<UnsavedMonth> Kept(const ShownCalendar& cal) {
    if (!cal.env.Exists(kRecovery)) {
        return std::nullopt;
    }
    return ParseRecoveryFile(cal.env.ReadFile(kRecovery));
}

QByteArrayList TextsOf(const UnsavedMonth& unsaved) {
    QByteArrayList texts;
    for (const QByteArray& text : unsaved.texts) {
        texts += text;
    }
    return texts;
}

// Builds the file with the program's own formatter, so the tests hold no second copy of the
// format. value() gives an empty text past the end of the list, so a short list fills the
// remaining cells with nothing.
QByteArray RecoveryOf(int year, int month, const QByteArrayList& texts) {
    UnsavedMonth unsaved;
    unsaved.year = year;
    unsaved.month = month;
    for (int cell = 0; cell < kGridCells; ++cell) {
        unsaved.texts[static_cast<std::size_t>(cell)] = texts.value(cell);
    }
    return FormatRecoveryFile(unsaved);
}

// The button press has to be scripted before the click, because the dialog runs inside the click
// and would otherwise have no answer waiting.
void Delete(CCalendarDlg& dlg, ScriptedUi& ui, int cell) {
    ui.OnNextDialog([](CDialog& d) { ShownInput(d).Click(IDC_DELETE_SCHEDULE_BUTTON); });
    ClickDayNumber(dlg, cell);
}

// The month goes between the brackets of the first sentence, for instance 2006年5月, so the question
// names the month whose texts are left.
QByteArray RestoreQuestion(const QByteArray& when) {
    return mb(u8"保存されていない予定が残っています（") + when +
           mb(u8"）。\n\n予定を元に戻しますか？\n\n「いいえ」を押すと、残っている予定は消去されま"
              u8"す。");
}

QByteArray CloseQuestion() {
    return mb(
        u8"予定が変更されています。\n\n保存する場合は「いいえ」を押して、月間予定保存を押して"
        u8"下さい。\n\n保存せずに終了する時は「はい」を押して下さい。");
}

// The session manager of a logout, as the test scripts it.
class ScriptedSession : public SessionCommit {
  public:
    explicit ScriptedSession(bool allowsInteraction) : m_allows(allowsInteraction) {}
    // Gives the answer fixed at construction, so a row decides whether the close question may be
    // shown.
    bool AllowsInteraction() override {
        ++asked;
        return m_allows;
    }
    // Counts instead of stopping anything, so a test can tell no cancel from exactly one.
    void Cancel() override { ++cancelled; }
    int asked = 0;
    int cancelled = 0;

  private:
    bool m_allows;
};

}  // namespace

class UnsavedTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void registerAndDeleteKeepTheShownMonth_data();
    void registerAndDeleteKeepTheShownMonth();
    void theRecoveryFileGoesOnlyWithACompleteSaveOrAConfirmedClose_data();
    void theRecoveryFileGoesOnlyWithACompleteSaveOrAConfirmedClose();
    void theNextStartOffersTheTextsBack_data();
    void theNextStartOffersTheTextsBack();
    void aDamagedRecoveryFileIsNotOffered();
    void anOversizedRecoveryFileIsNamedOnceAndKept();
    void textsTooLargeToReadBackAreNotKept();
    void aLogoutAsksTheCloseQuestion_data();
    void aLogoutAsksTheCloseQuestion();
};

void UnsavedTextsTest::registerAndDeleteKeepTheShownMonth_data() {
    QTest::addColumn<int>("action");  // 0 register, 1 delete, 2 close the dialog
    QTest::addColumn<bool>("kept");
    QTest::newRow("a register") << 0 << true;
    QTest::newRow("a delete") << 1 << true;
    QTest::newRow("the input dialog closed") << 2 << false;
}

void UnsavedTextsTest::registerAndDeleteKeepTheShownMonth() {
    QFETCH(int, action);
    QFETCH(bool, kept);
    ShownCalendar cal(MayFile());
    QVERIFY(cal.Start());
    QByteArrayList expected = MayTexts();
    if (action == 0) {
        Register(cal.dlg, cal.ui, kCellOfThe3rd, QStringLiteral(u"会議"));
        expected[kCellOfThe3rd] = mb(u8"会議");
    } else if (action == 1) {
        Delete(cal.dlg, cal.ui, kCellOfThe3rd);
        expected[kCellOfThe3rd].clear();
    } else {
        // No button is scripted for this dialog, so it ends with neither a register nor a delete.
        ClickDayNumber(cal.dlg, kCellOfThe3rd);
    }
    // Shows that the click did open the dialog. Without this the row that expects no recovery file
    // would pass even if nothing had happened.
    QCOMPARE(cal.ui.DialogsRun(), 1);
    const std::optional<UnsavedMonth> unsaved = Kept(cal);
    QCOMPARE(unsaved.has_value(), kept);
    if (kept) {
        QCOMPARE(unsaved->year, 2006);
        QCOMPARE(unsaved->month, 5);
        // The file holds the whole shown month, not just the changed cell, so it can be restored
        // without the month file.
        QCOMPARE(TextsOf(*unsaved), expected);
        // A second register rewrites it with both.
        Register(cal.dlg, cal.ui, 10, QStringLiteral(u"出張"));
        expected[10] = mb(u8"出張");
        // Both changes are expected: a rewrite must not lose the text registered earlier.
        QCOMPARE(TextsOf(*Kept(cal)), expected);
    }
    QCOMPARE(cal.env.ReadFile(kMay), Lines(MayTexts()));
    // Nothing else: no month file, no temporary file left.
    QStringList files{kMay, QString::fromLatin1(kPhraseFileName)};
    // The expected list is built by hand and then sorted to match the listing of the folder, so an
    // unexpected file fails the comparison as much as a missing one.
    if (kept) {
        files += kRecovery;
    }
    files.sort();
    QCOMPARE(cal.env.Files(), files);
}

void UnsavedTextsTest::theRecoveryFileGoesOnlyWithACompleteSaveOrAConfirmedClose_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a complete save") << "save" << false;
    QTest::newRow("a save answered No at the overwrite question") << "save declined" << true;
    QTest::newRow("a save that cannot write the month file") << "save fails" << true;
    QTest::newRow("the close answered Yes") << "close yes" << false;
    QTest::newRow("the close answered No") << "close no" << true;
}

void UnsavedTextsTest::theRecoveryFileGoesOnlyWithACompleteSaveOrAConfirmedClose() {
    QFETCH(QString, ending);
    QFETCH(bool, kept);
    ShownCalendar cal(MayFile());
    QVERIFY(cal.Start());
    Register(cal.dlg, cal.ui, kCellOfThe3rd, QStringLiteral(u"会議"));
    // The file has to exist before the ending. Otherwise the rows that expect it to be gone would
    // prove nothing.
    QVERIFY(Kept(cal).has_value());
    if (ending.startsWith("save")) {
        if (ending == "save fails") {
            // A folder where the month file should be is refused, never replaced.
            QVERIFY(QFile::remove(cal.env.Path() + "/" + kMay));
            QVERIFY(QDir(cal.env.Path()).mkdir(kMay));
        }
        // The answer is queued before the command, since the question comes up while the command
        // runs. The failing save is answered Yes too, so it is the writing that stops it and not
        // the answer.
        cal.ui.AnswerNext(ending == "save declined" ? IDNO : IDYES);
        cal.dlg.SendCommand(IDC_SAVE_BUTTON);
    } else {
        cal.ui.AnswerNext(ending == "close yes" ? IDYES : IDNO);
        cal.dlg.SendSysCommand(SC_CLOSE);
        // The window and the file go together: Yes ends the window and removes the file, No keeps
        // both.
        QCOMPARE(cal.dlg.IsEnded(), !kept);
    }
    QCOMPARE(Kept(cal).has_value(), kept);
    if (kept) {
        // Existing is not enough: the file must still hold the registered text after the ending
        // that did not complete.
        QCOMPARE(Kept(cal)->texts[kCellOfThe3rd], mb(u8"会議"));
    }
}

void UnsavedTextsTest::theNextStartOffersTheTextsBack_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("answer");
    QTest::newRow("today's month, Yes") << 5 << int(IDYES);
    QTest::newRow("today's month, No") << 5 << int(IDNO);
    QTest::newRow("another month, Yes") << 3 << int(IDYES);
    QTest::newRow("another month, No") << 3 << int(IDNO);
}

void UnsavedTextsTest::theNextStartOffersTheTextsBack() {
    QFETCH(int, month);
    QFETCH(int, answer);
    QByteArrayList recovered = MayTexts();
    // One cell differs from the month file, so the texts shown later tell whether they came from
    // the month file or from the recovery file. In the March rows the whole list differs from the
    // March file.
    recovered[kCellOfThe3rd] = mb(u8"会議");
    const QByteArray march = Lines(Padded({mb(u8"三月")}));
    ShownCalendar cal({{kMay, Lines(MayTexts())},
                       {kMarch, march},
                       {kRecovery, RecoveryOf(2006, month, recovered)}},
                      LocalDate{2006, 5, 2});
    // Queued before the start, because the question is asked during it.
    cal.ui.AnswerNext(answer);
    QVERIFY(cal.Start());

    QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(cal.ui.Boxes()[0].text,
             RestoreQuestion(mb(month == 5 ? u8"2006年5月" : u8"2006年3月")));
    QCOMPARE(cal.ui.Boxes()[0].type, UINT(MB_YESNO));
    // No month file changes by the question, whatever the answer.
    QCOMPARE(cal.env.ReadFile(kMay), Lines(MayTexts()));
    QCOMPARE(cal.env.ReadFile(kMarch), march);
    // No removes the recovery file and goes on as an ordinary start: today's month, its texts from
    // the month file and nothing marked as unsaved.
    if (answer == IDNO) {
        QVERIFY(!cal.env.Exists(kRecovery));
        QCOMPARE(cal.dlg.ShownMonth(), 5);
        QCOMPARE(ScheduleTexts(cal.dlg), MayTexts());
        QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
        return;
    }
    QCOMPARE(cal.dlg.ShownYear(), 2006);
    QCOMPARE(cal.dlg.ShownMonth(), month);
    QCOMPARE(cal.Text(IDC_YEAR_EDIT), QByteArray("2006"));
    // The edit shows the month two characters wide, so 5 becomes " 5" and 3 becomes " 3".
    QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray::number(month).rightJustified(2, ' '));
    QCOMPARE(ScheduleTexts(cal.dlg), recovered);
    // March 2006 starts on a Wednesday: its 1st is in cell 3.
    QCOMPARE(cal.dlg.Grid().DayText(month == 3 ? 3 : 1), QByteArray("1"));
    // Yes does not use the file up. The texts are back in the window but not yet in a month file,
    // so the recovery file stays until the save below.
    QVERIFY(cal.env.Exists(kRecovery));

    // Registered and unsaved: the close asks, the confirm is refused, the save writes that month.
    cal.ui.ClearBoxes();
    QVERIFY(!AllowClose(cal.dlg));
    QCOMPARE(cal.ui.Boxes().back().text, CloseQuestion());
    // Empties the list so that the indexes 0 and 1 below mean the boxes of the save.
    cal.ui.ClearBoxes();
    cal.ui.AnswerNext(IDYES);
    cal.dlg.SendCommand(IDC_SAVE_BUTTON);
    QCOMPARE(cal.ui.Boxes().size(), std::size_t{2});
    QCOMPARE(cal.ui.Boxes()[0].text, OverwriteText());
    QCOMPARE(cal.ui.Boxes()[1].text, SavedText());
    // The save must go to the restored month. In the March rows today is still in May, so writing
    // by the date would hit the wrong file.
    QCOMPARE(cal.env.ReadFile(month == 5 ? kMay : kMarch), Lines(recovered));
    // The other month's file keeps its bytes.
    QCOMPARE(cal.env.ReadFile(month == 5 ? kMarch : kMay), month == 5 ? march : Lines(MayTexts()));
    QVERIFY(!cal.env.Exists(kRecovery));
}

void UnsavedTextsTest::aDamagedRecoveryFileIsNotOffered() {
    // Cutting off the last three bytes leaves a file whose beginning is still well formed, so the
    // parser has to notice the missing end.
    const QByteArray damaged = RecoveryOf(2006, 5, MayTexts()).chopped(3);
    ShownCalendar cal({{kMay, Lines(MayTexts())}, {kRecovery, damaged}});
    QVERIFY(cal.Start());
    QVERIFY(cal.ui.Boxes().empty());
    QCOMPARE(ScheduleTexts(cal.dlg), MayTexts());
    // The file that is not offered is not removed either; its bytes stay as they were.
    QCOMPARE(cal.env.ReadFile(kRecovery), damaged);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
}

// A recovery file above the size limit is not read, and what it holds may still be wanted: the
// start names it once, and neither the register, the save nor the close removes or replaces it.
void UnsavedTextsTest::anOversizedRecoveryFileIsNamedOnceAndKept() {
    ShownCalendar cal(MayFile());
    cal.env.WriteFile(kRecovery, RecoveryOf(2006, 5, MayTexts()));
    // Lengthens the file to one byte above the limit; the added part reads as zeros, so nothing
    // large has to be written. The name has no folder, which works only while the test's folder is
    // the current directory.
    QCOMPARE(::truncate(kRecoveryFileName, kDataFileSizeLimit + 1), 0);
    // The first 200 bytes and the size stand for the whole file in the comparison at the end,
    // which avoids reading and comparing all of it.
    const QByteArray head = cal.env.ReadFile(kRecovery).left(200);
    QVERIFY(cal.Start());
    QCOMPARE(cal.ui.BoxTexts(),
             QByteArrayList{mb(u8"次のファイルは 16 MiB より大きいため読み込みませんでした。\n"
                               u8"これらのファイルは上書きしません。\n\nokurimo-recovery.txt")});
    QCOMPARE(ScheduleTexts(cal.dlg), MayTexts());

    cal.ui.ClearBoxes();
    Register(cal.dlg, cal.ui, kCellOfThe3rd, QStringLiteral(u"会議"));
    cal.ui.AnswerNext(IDYES);
    cal.dlg.SendCommand(IDC_SAVE_BUTTON);
    // The save runs as usual, with its two ordinary boxes and no second mention of the oversized
    // file.
    QCOMPARE(cal.ui.BoxTexts(), (QByteArrayList{OverwriteText(), SavedText()}));
    // No answer is queued: the save has cleared the unsaved state, so the close ends the window
    // without a question.
    cal.dlg.SendSysCommand(SC_CLOSE);
    QVERIFY(cal.dlg.IsEnded());
    // The register, the save and the close each deal with the recovery file in other tests, so
    // size and beginning are checked after all three have run.
    QCOMPARE(QFileInfo(kRecovery).size(), kDataFileSizeLimit + 1);
    QCOMPARE(cal.env.ReadFile(kRecovery).left(200), head);
}

// A month just under the size limit: its recovery file, with its header, would be above it, and
// the next start would only name it. None is written; the window keeps the texts unsaved.
void UnsavedTextsTest::textsTooLargeToReadBackAreNotKept() {
    QByteArrayList texts = MayTexts();
    // The 300 bytes below the limit leave room for the month's other texts and line ends, so the
    // month file itself can still be read at the start.
    texts[20] = QByteArray(static_cast<qsizetype>(kDataFileSizeLimit) - 300, 'a');
    ShownCalendar cal({{kMay, Lines(texts)}});
    QVERIFY(cal.Start());
    Register(cal.dlg, cal.ui, kCellOfThe3rd, QStringLiteral(u"会議"));
    QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), mb(u8"会議"));
    // The missing file does not mean that the text was dropped: the model holds it and the flag is
    // up, so the close still asks.
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    QVERIFY(!cal.env.Exists(kRecovery));
}

void UnsavedTextsTest::aLogoutAsksTheCloseQuestion_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("allowsInteraction");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("cancels");
    // No is queued even where no question is expected. If the question did appear, the logout
    // would be cancelled and the row would fail on that as well.
    QTest::newRow("nothing unsaved: the logout goes on, the window with it")
        << false << true << int(IDNO) << false << false << false;
    // Without permission to ask, the window neither ends nor cancels the logout. The texts live on
    // in the recovery file, which the next start offers.
    QTest::newRow("unsaved, asking not allowed: the recovery file stays")
        << true << false << int(IDNO) << false << false << false;
    QTest::newRow("unsaved, Yes: ends without saving")
        << true << true << int(IDYES) << true << true << false;
    // The one row in which the session is told to stop; the window stays open with the texts still
    // unsaved.
    QTest::newRow("unsaved, No: the logout is cancelled")
        << true << true << int(IDNO) << true << false << true;
}

void UnsavedTextsTest::aLogoutAsksTheCloseQuestion() {
    QFETCH(bool, unsaved);
    QFETCH(bool, allowsInteraction);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(bool, ends);
    QFETCH(bool, cancels);
    ShownCalendar cal(MayFile());
    QVERIFY(cal.Start());
    if (unsaved) {
        Register(cal.dlg, cal.ui, kCellOfThe3rd, QStringLiteral(u"会議"));
    }
    ScriptedSession session(allowsInteraction);
    cal.ui.AnswerNext(answer);
    // Called directly in place of a real session manager, so the test needs no logout.
    cal.dlg.OnCommitData(session);
    QCOMPARE(cal.ui.Boxes().size(), std::size_t{asks ? 1u : 0u});
    if (asks) {
        QCOMPARE(cal.ui.Boxes()[0].text, CloseQuestion());
    }
    QCOMPARE(cal.dlg.IsEnded(), ends);
    QCOMPARE(session.cancelled, cancels ? 1 : 0);
    // The file remains exactly when there were unsaved texts and the window did not end. That
    // covers both the cancelled logout and the one where asking was not allowed.
    QCOMPARE(cal.env.Exists(kRecovery), unsaved && !ends);
    // The logout does not save by itself: the month file is the same in each row, whatever the
    // answer.
    QCOMPARE(cal.env.ReadFile(kMay), Lines(MayTexts()));
}

// Runs with a full application object, since the tests create the calendar window itself.
QTEST_MAIN(UnsavedTextsTest)

#include "tst_unsavedtexts.moc"
