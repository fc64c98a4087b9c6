// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/MonthModel.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "month/MonthFile.h"
#include "support/CalendarCells.h"
#include "support/FakeMonthWindow.h"
#include "support/TestEnvironment.h"

// The month's file against a window of its own (FakeMonthWindow).

namespace {

// Exercises loading and saving of a month's text file through MonthFile, with FakeMonthWindow in
// place of a real window. The fake holds the model and the edits, hands out the scripted answers
// and collects in told what the user would be shown. ShowMonth names the month on the model, Load
// then fills it from the file, and Save writes it back or stops on a question or a refusal.
const QString kMay = QStringLiteral("FNo20065");

}  // namespace

class MonthFileWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void loadFillsTheModelAndTheSaveWritesIt();
    void saveAsksBeforeReplacingAndKeepsTheFileOnNo_data();
    void saveAsksBeforeReplacingAndKeepsTheFileOnNo();
    void saveIsRefusedWhileTheMonthEditIsChanged();
};

void MonthFileWindowTest::loadFillsTheModelAndTheSaveWritesIt() {
    TestEnvironment env;
    // A line's index is its cell's index, so three empty lines put the text in cell 3.
    env.WriteFile(kMay, Lines({"", "", "", mb(u8"会議")}));
    FakeMonthWindow window;
    MonthFile file(window);
    window.model.ShowMonth(2006, 5);
    file.Load(2006, 5);
    QCOMPARE(window.model.Text(3), mb(u8"会議"));
    QCOMPARE(window.model.FileLoad().seen, FileSeen::Read);

    window.model.SetText(4, mb(u8"出張"));
    // SetText alone leaves nothing unsaved; this mark does, and the save has to clear it.
    MarkTextRegistered(window.model.Tracking());
    window.answers = {IDYES};
    file.Save();
    // The loaded file had four lines, but the save writes a line for every grid cell, empty ones
    // included.
    QCOMPARE(env.ReadFile(kMay), Lines(Padded({"", "", "", mb(u8"会議"), mb(u8"出張")})));
    // The first message is the overwrite question that IDYES answers, the second the notice that
    // the texts were saved.
    QCOMPARE(window.told.size(), 2);
    QCOMPARE(window.told.back(), mb(u8"予定を保存しました。"));
    QVERIFY(!HasUnsavedTexts(window.model.Tracking()));
}

void MonthFileWindowTest::saveAsksBeforeReplacingAndKeepsTheFileOnNo_data() {
    QTest::addColumn<bool>("changedOnDisk");
    QTest::addColumn<QByteArray>("question");
    QTest::newRow("the file as it was loaded")
        << false << mb(u8" 今月の予定は保存されています。\n\n   上書きしますか？");
    QTest::newRow("a file changed since it was loaded")
        << true << mb(u8"このファイルは読み込んだ後に変更されています。上書きしますか？");
}

void MonthFileWindowTest::saveAsksBeforeReplacingAndKeepsTheFileOnNo() {
    QFETCH(bool, changedOnDisk);
    QFETCH(QByteArray, question);
    TestEnvironment env;
    env.WriteFile(kMay, Lines({"loaded"}));
    FakeMonthWindow window;
    MonthFile file(window);
    window.model.ShowMonth(2006, 5);
    file.Load(2006, 5);
    if (changedOnDisk) {
        env.WriteFile(kMay, Lines({"written by another program"}));
    }
    // Read after the possible rewrite, so each row compares with what lay on disk just before the
    // save.
    const QByteArray before = env.ReadFile(kMay);
    window.model.SetText(0, "mine");
    MarkTextRegistered(window.model.Tracking());
    // No answer is scripted here, and the save ends as on a No: one question, an untouched file
    // and texts that still count as unsaved.
    file.Save();
    QCOMPARE(window.told, QByteArrayList{question});
    QCOMPARE(env.ReadFile(kMay), before);
    QVERIFY(HasUnsavedTexts(window.model.Tracking()));
}

// The month edit changed since it gained the focus: the save says so and puts its text back.
void MonthFileWindowTest::saveIsRefusedWhileTheMonthEditIsChanged() {
    TestEnvironment env;
    FakeMonthWindow window;
    MonthFile file(window);
    window.model.ShowMonth(2006, 5);
    window.model.Tracking().editTouched = kMarkSet;
    window.model.Tracking().baseMonthText = " 5";
    window.model.Tracking().baseYearText = "2006";
    // The edit now differs from its base " 5" while it is marked as touched, which is what the
    // save refuses.
    window.edits.month = " 6";
    file.Save();
    QCOMPARE(window.told, QByteArrayList{MessageText(TrackingMessage::ConfirmMonthFirst).text});
    QCOMPARE(window.edits.month, QByteArray(" 5"));
    QVERIFY(!env.Exists(kMay));
}

QTEST_MAIN(MonthFileWindowTest)
#include "tst_monthfilewindow.moc"
