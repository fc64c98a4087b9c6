// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/ChangeTracking.h"
#include "core/MonthModel.h"
#include "core/RecoveryFile.h"
#include "core/Text.h"
#include "month/MonthFile.h"
#include "month/MonthSelection.h"
#include "month/UnsavedTexts.h"
#include "platform/SessionCommit.h"
#include "support/CalendarCells.h"
#include "support/FakeMonthWindow.h"
#include "support/TestEnvironment.h"

// The unsaved texts against a window of their own (FakeMonthWindow), showing May 2006: the
// recovery file kept and offered back, the close question and the logout question.

namespace {

const QString kRecovery = QString::fromLatin1(kRecoveryFileName);

// One run of the program as the tests see it: each object has its own window and model, so two of
// them in one test stand for two runs that share nothing but the files on disk.
struct Unsaved {
    // The body runs after all four members are built, so a test that wants another month has to
    // show it itself.
    Unsaved() { window.model.ShowMonth(2006, 5); }

    // A text registered on the 3rd of May and kept, as a register leaves them.
    void Register() {
        // The text and its mark are both in the model before Keep runs, so that there is something
        // unsaved for it to write.
        window.model.SetText(3, mb(u8"会議"));
        MarkTextRegistered(window.model.Tracking());
        unsaved.Keep();
    }

    // The order matters: members are built from top to bottom, and each one below takes references
    // to those above it. Destruction goes the other way, so none outlives what it refers to.
    FakeMonthWindow window;
    MonthFile file{window};
    MonthSelection selection{window, file};
    UnsavedTexts unsaved{window, file, selection};
};

// Stands in for the session manager: it gives a fixed answer on whether a question may be asked,
// and notes whether the logout was called off.
class FakeSession : public SessionCommit {
  public:
    explicit FakeSession(bool interaction) : m_interaction(interaction) {}
    bool AllowsInteraction() override { return m_interaction; }
    void Cancel() override { cancelled = true; }
    bool cancelled = false;

  private:
    bool m_interaction;
};

// Takes the expected question from the program's own messages, so that a change of wording does
// not break the comparisons.
QByteArray CloseQuestion() {
    return MessageText(TrackingMessage::CloseWithoutSaving).text;
}

}  // namespace

class UnsavedTextsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void keptTextsComeBackUnsavedInTheirMonth();
    void offerAnsweredNoRemovesTheRecoveryFile();
    void closeAsksOnlyWhileTextsAreUnsaved_data();
    void closeAsksOnlyWhileTextsAreUnsaved();
    void logoutAsksWhereTheSessionLetsIt_data();
    void logoutAsksWhereTheSessionLetsIt();
};

// July's texts kept in one run come back in the next as typed there: the edits name July, its
// file was loaded for the save to compare with, and the texts count as unsaved.
void UnsavedTextsWindowTest::keptTextsComeBackUnsavedInTheirMonth() {
    TestEnvironment env;
    // July needs a file on disk, or the load could not end in the FileSeen::Read checked below.
    env.WriteFile("FNo20067", Lines({"on disk"}));
    {
        // The inner block ends the first run, so its window is gone before the second one starts.
        Unsaved before;
        before.selection.Show(2006, 7);
        before.Register();
    }
    QVERIFY(env.Exists(kRecovery));

    // The new window starts on May, so July in the checks below can only come from the offer.
    Unsaved after;
    after.window.answers = {IDYES};
    after.unsaved.Offer();

    QCOMPARE(after.window.told.size(), 1);
    QVERIFY(after.window.told.front().contains(mb(u8"2006年7月")));
    QCOMPARE(after.window.edits.month, QByteArray(" 7"));
    QCOMPARE(after.window.edits.year, QByteArray("2006"));
    QCOMPARE(after.window.model.Month(), 7);
    QCOMPARE(after.window.model.FileLoad().seen, FileSeen::Read);
    QCOMPARE(after.window.model.Text(3), mb(u8"会議"));
    const ChangeTracking& tracking = after.window.model.Tracking();
    QVERIFY(HasUnsavedTexts(tracking));
    QCOMPARE(tracking.baseMonthText, QByteArray(" 7"));
    QCOMPARE(tracking.editedYearText, QByteArray("2006"));
    // A Yes leaves the recovery file where it is: the texts are back in the window but still not
    // saved.
    QVERIFY(env.Exists(kRecovery));
}

void UnsavedTextsWindowTest::offerAnsweredNoRemovesTheRecoveryFile() {
    TestEnvironment env;
    // The temporary is destroyed at the end of this statement, and its recovery file has to
    // outlast it for the offer to be made.
    Unsaved().Register();
    Unsaved after;
    // No answer is queued here, and the checks expect what a No brings.
    after.unsaved.Offer();
    QCOMPARE(after.window.told.size(), 1);
    QVERIFY(!env.Exists(kRecovery));
    QCOMPARE(after.window.model.Text(3), QByteArray());
    QVERIFY(!HasUnsavedTexts(after.window.model.Tracking()));
}

void UnsavedTextsWindowTest::closeAsksOnlyWhileTextsAreUnsaved_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    // The queued No would keep the window open if the question were asked, so an end here also
    // shows that it was not.
    QTest::newRow("nothing unsaved closes without a question") << false << IDNO << true;
    QTest::newRow("Yes closes without saving") << true << IDYES << true;
    QTest::newRow("No keeps the window and the texts") << true << IDNO << false;
}

void UnsavedTextsWindowTest::closeAsksOnlyWhileTextsAreUnsaved() {
    QFETCH(bool, registered);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    TestEnvironment env;
    Unsaved u;
    if (registered) {
        u.Register();
    }
    u.window.answers = {answer};

    QCOMPARE(u.unsaved.CloseAfterQuestion(), ends);

    QCOMPARE(u.window.told, registered ? QByteArrayList{CloseQuestion()} : QByteArrayList{});
    // The file is there only where the window stays. In the first row none was ever written; in
    // the second the Yes removed it.
    QCOMPARE(env.Exists(kRecovery), !ends);
    QCOMPARE(u.window.model.Text(3), registered ? mb(u8"会議") : QByteArray());
}

void UnsavedTextsWindowTest::logoutAsksWhereTheSessionLetsIt_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("ends");
    // The last column tells whether the window ended, not whether the logout goes on: it is false
    // here although nothing holds the logout up.
    QTest::newRow("nothing unsaved lets the logout go on")
        << false << true << IDYES << false << false << false;
    // The Yes is queued so that a question asked without leave would show, by ending the window.
    QTest::newRow("no leave to ask keeps the recovery file")
        << true << false << IDYES << false << false << false;
    QTest::newRow("Yes ends the window") << true << true << IDYES << true << false << true;
    QTest::newRow("No cancels the logout") << true << true << IDNO << true << true << false;
}

void UnsavedTextsWindowTest::logoutAsksWhereTheSessionLetsIt() {
    QFETCH(bool, registered);
    QFETCH(bool, interaction);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, cancelled);
    QFETCH(bool, ends);
    TestEnvironment env;
    Unsaved u;
    if (registered) {
        u.Register();
    }
    u.window.answers = {answer};
    FakeSession session(interaction);

    QCOMPARE(u.unsaved.EndBeforeLogout(session), ends);

    QCOMPARE(u.window.told, asked ? QByteArrayList{CloseQuestion()} : QByteArrayList{});
    QCOMPARE(session.cancelled, cancelled);
    // Unlike in the close test, !ends alone is not enough: the first row does not end the window,
    // yet has no file because nothing was registered.
    QCOMPARE(env.Exists(kRecovery), registered && !ends);
}

QTEST_MAIN(UnsavedTextsWindowTest)
#include "tst_unsavedtextswindow.moc"
