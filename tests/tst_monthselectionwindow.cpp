// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTest>

#include "core/ChangeTracking.h"
#include "core/DataFile.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "month/MonthFile.h"
#include "month/MonthSelection.h"
#include "support/CalendarCells.h"
#include "support/FakeMonthWindow.h"
#include "support/TestEnvironment.h"

// The month selection against a window of its own (FakeMonthWindow), showing May 2006 as
// start-up leaves it: the confirm, the edits' focus and the month shown through the confirm.

namespace {

// Tests MonthSelection with a fake window and a real MonthFile, without a dialog. Confirm takes
// the month from the edits, shows it and loads its file, unless registered texts are unsaved;
// ShowThroughConfirm writes the edits first and then goes the same way, while Show is given the
// month directly. They share the model's ChangeTracking, which holds the unsaved mark, the edits'
// texts a refusal restores and the base texts taken on focus. The fixture shows May 2006 without
// loading a file.
struct Selection {
    Selection() { window.model.ShowMonth(2006, 5); }

    // Texts registered in May and not saved, the edits as they were at that click.
    void RegisterUnsaved() {
        ChangeTracking& tracking = window.model.Tracking();
        MarkTextRegistered(tracking);
        // A refusal writes these two texts back to the edits, so they must name the month that is
        // shown.
        tracking.editedYearText = "2006";
        tracking.editedMonthText = " 5";
    }

    // The order of these members matters: file is built on window, and selection on both, so each
    // must be declared after what it refers to.
    FakeMonthWindow window;
    MonthFile file{window};
    MonthSelection selection{window, file};
};

}  // namespace

class MonthSelectionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void confirmShowsTheMonthTheEditsName_data();
    void confirmShowsTheMonthTheEditsName();
    void confirmIsRefusedWhileTextsAreUnsaved();
    void focusTakesTheEditsTextAsItsBase_data();
    void focusTakesTheEditsTextAsItsBase();
    void showingThroughTheConfirmWritesTheEditsFirst();
    void showNamesAMonthFileTooLargeToRead();
};

void MonthSelectionWindowTest::confirmShowsTheMonthTheEditsName_data() {
    QTest::addColumn<QByteArray>("monthEdit");
    QTest::addColumn<QByteArray>("yearEdit");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("gridMonth");
    QTest::addColumn<QString>("fileName");
    // The spinners put a blank before a one-digit month. The file name is built from the number
    // and has no blank.
    QTest::newRow("June as the spinners leave it")
        << QByteArray(" 6") << QByteArray("2006") << 2006 << 6 << 6 << "FNo20066";
    // The model keeps month 13 for the file, while the grid falls back to month 0 and stays
    // without days.
    QTest::newRow("month 13 lays out no days but has a file")
        << QByteArray("13") << QByteArray("2006") << 2006 << 13 << 0 << "FNo200613";
    QTest::newRow("letters read as month 0")
        << QByteArray("abc") << QByteArray("1999") << 1999 << 0 << 0 << "FNo19990";
}

void MonthSelectionWindowTest::confirmShowsTheMonthTheEditsName() {
    QFETCH(QByteArray, monthEdit);
    QFETCH(QByteArray, yearEdit);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, gridMonth);
    QFETCH(QString, fileName);
    TestEnvironment env;
    env.WriteFile(fileName, Lines({mb(u8"梅雨入り")}));
    Selection s;
    // Set beforehand, so that the 0 expected below shows the confirm clearing it.
    s.window.model.Tracking().justConfirmed = kFlagSet;
    // The month comes first in EditTexts, then the year.
    s.window.edits = EditTexts{monthEdit, yearEdit};

    s.selection.Confirm();

    QCOMPARE(s.window.model.Year(), year);
    QCOMPARE(s.window.model.Month(), month);
    QCOMPARE(s.window.model.GridMonth(), gridMonth);
    QCOMPARE(s.window.model.Text(0), mb(u8"梅雨入り"));
    QCOMPARE(s.window.model.Tracking().justConfirmed, 0);
    // The text as typed becomes the new base, even "abc", so the edit does not count as changed
    // after its own confirm.
    QCOMPARE(s.window.model.Tracking().baseMonthText, monthEdit);
    QCOMPARE(s.window.edits.month, monthEdit);
    QVERIFY(s.window.told.isEmpty());
}

// The edits go back to the month whose texts are unsaved, and that month stays shown.
void MonthSelectionWindowTest::confirmIsRefusedWhileTextsAreUnsaved() {
    TestEnvironment env;
    env.WriteFile("FNo20066", Lines({"june"}));
    Selection s;
    s.window.model.SetText(3, mb(u8"会議"));
    s.RegisterUnsaved();
    // Changed after the registration, so the edit and the remembered " 5" differ and the restoring
    // can be seen.
    s.window.edits.month = " 6";

    s.selection.Confirm();

    QCOMPARE(s.window.told, QByteArrayList{MessageText(TrackingMessage::SaveFirst).text});
    QCOMPARE(s.window.edits.month, QByteArray(" 5"));
    QCOMPARE(s.window.model.Month(), 5);
    // The text must survive: June's file exists, and loading it would have replaced the texts with
    // its own.
    QCOMPARE(s.window.model.Text(3), mb(u8"会議"));
    QVERIFY(HasUnsavedTexts(s.window.model.Tracking()));
}

void MonthSelectionWindowTest::focusTakesTheEditsTextAsItsBase_data() {
    QTest::addColumn<bool>("monthEdit");
    QTest::newRow("the month edit") << true;
    QTest::newRow("the year edit") << false;
}

void MonthSelectionWindowTest::focusTakesTheEditsTextAsItsBase() {
    QFETCH(bool, monthEdit);
    TestEnvironment env;
    Selection s;
    ChangeTracking& tracking = s.window.model.Tracking();
    // Values that neither edit holds, so a base that was taken over differs from one that was left
    // alone.
    tracking.baseMonthText = "old month";
    tracking.baseYearText = "old year";
    s.window.edits = EditTexts{" 7", "2010"};

    if (monthEdit) {
        s.selection.MonthEditFocused();
    } else {
        s.selection.YearEditFocused();
    }

    // Both edits set the same mark; only the base text tells which of them gained the focus.
    QCOMPARE(tracking.editTouched, kMarkSet);
    QCOMPARE(tracking.baseMonthText, monthEdit ? QByteArray(" 7") : QByteArray("old month"));
    QCOMPARE(tracking.baseYearText, monthEdit ? QByteArray("old year") : QByteArray("2010"));
}

// The keyboard's Page Down and a feature's "go to month" name the month as the spinners write
// it, then take the confirm's way, refusal included.
void MonthSelectionWindowTest::showingThroughTheConfirmWritesTheEditsFirst() {
    TestEnvironment env;
    env.WriteFile("FNo20071", Lines({"new year"}));
    Selection s;
    s.selection.ShowThroughConfirm(2007, 1);
    // The month is written as the spinners do, 1 as " 1", and the year without padding.
    QCOMPARE(s.window.edits.month, QByteArray(" 1"));
    QCOMPARE(s.window.edits.year, QByteArray("2007"));
    QCOMPARE(s.window.model.Year(), 2007);
    QCOMPARE(s.window.model.Text(0), QByteArray("new year"));

    s.RegisterUnsaved();
    // RegisterUnsaved remembers May's edits, but January 2007 is shown by now. Without these two
    // lines the refusal would put " 5" and "2006" back.
    s.window.model.Tracking().editedYearText = "2007";
    s.window.model.Tracking().editedMonthText = " 1";
    // The edits are set to February before the confirm refuses, so finding " 1" in them below
    // means that they were put back.
    s.selection.ShowThroughConfirm(2007, 2);
    QCOMPARE(s.window.told, QByteArrayList{MessageText(TrackingMessage::SaveFirst).text});
    QCOMPARE(s.window.edits.month, QByteArray(" 1"));
    QCOMPARE(s.window.model.Month(), 1);
}

// The file is not read, and the user hears so at once.
void MonthSelectionWindowTest::showNamesAMonthFileTooLargeToRead() {
    TestEnvironment env;
    QFile large(QStringLiteral("FNo20068"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing data; one byte past the limit is enough.
    QVERIFY(large.resize(kDataFileSizeLimit + 1));
    large.close();
    Selection s;

    s.selection.Show(2006, 8);

    // The month changes although its file was not read; only the texts are missing.
    QCOMPARE(s.window.model.Month(), 8);
    // The model keeps this state apart from Absent, so a file that was too large is not mistaken
    // for none.
    QCOMPARE(s.window.model.FileLoad().seen, FileSeen::TooLarge);
    QCOMPARE(s.window.told.size(), 1);
    QVERIFY(s.window.told.front().contains("FNo20068"));
}

QTEST_MAIN(MonthSelectionWindowTest)
#include "tst_monthselectionwindow.moc"
