// SPDX-License-Identifier: MIT
#include <QLineEdit>
#include <QTest>

#include "core/ChangeTracking.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "res/ScheduleInputResource.h"
#include "schedule/DayInput.h"
#include "schedule/DayInputWindow.h"
#include "support/ScriptedUi.h"
#include "support/ShownInput.h"
#include "support/TestEnvironment.h"
#include "support/Typing.h"

// The day input against a window of its own: May 2006 (cell k holds day k, cell 0 no day), the
// day click's verdict as the test sets it, and a count of the keepings of unsaved texts. The
// input dialog runs through the scripted Ui.

namespace {

// Drives DayInput through a window whose answers the test controls. A click on a cell runs the
// input dialog inside the call, where the queued callback plays the user. The checks afterwards
// read the model, the count of keepings and the unsaved state. The callback and the click verdict
// therefore have to be set before the click.
class FakeWindow : public DayInputWindow {
  public:
    FakeWindow() { model.ShowMonth(2006, 5); }

    MonthModel model;
    bool accepted = true;
    int kept = 0;

    MonthModel& Month() override { return model; }
    bool DayClickAccepted() override { return accepted; }
    void KeepUnsavedTexts() override { ++kept; }
};

enum class Ending { Register, Delete, Close };

}  // namespace

// Lets the enum travel through a QVariant, which addColumn and QFETCH need. The macro specialises
// a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Ending)

class DayInputWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void theDialogEndsInTheCell_data();
    void theDialogEndsInTheCell();
    void aRefusedClickOpensNothing();
};

void DayInputWindowTest::theDialogEndsInTheCell_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QByteArray>("dayText");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("a register on the 2nd replaces its text")
        << 2 << Ending::Register << QByteArray("2") << mb(u8"出張") << 1 << true;
    QTest::newRow("a delete on the 31st empties it")
        << 31 << Ending::Delete << QByteArray("31") << QByteArray() << 1 << true;
    QTest::newRow("a close leaves the text as it was")
        << 2 << Ending::Close << QByteArray("2") << mb(u8"会議") << 0 << false;
    // Cell 0 shows an empty day label, yet its text is registered and kept like that of a real
    // day.
    QTest::newRow("a cell before the 1st has no day number")
        << 0 << Ending::Register << QByteArray() << mb(u8"出張") << 1 << true;
}

void DayInputWindowTest::theDialogEndsInTheCell() {
    QFETCH(int, cell);
    QFETCH(Ending, ending);
    QFETCH(QByteArray, dayText);
    QFETCH(QByteArray, text);
    QFETCH(int, kept);
    QFETCH(bool, unsaved);
    TestEnvironment env;
    ScriptedUi ui;
    FakeWindow window;
    // Placed straight in the model, this text does not count as unsaved: the close row expects
    // false afterwards.
    window.model.SetText(cell, mb(u8"会議"));
    DayInput input(window);
    // Copied out of the callback for checking after the click, because a failed check inside the
    // lambda leaves only the lambda.
    QByteArray shownDay;
    QByteArray shownText;
    ui.OnNextDialog([&](CDialog& d) {
        ShownInput in(d);
        QVERIFY(in.Show());
        shownDay = in.dlg.GetDlgItemText(IDC_DAY_NUMBER_LABEL);
        shownText = in.Text();
        switch (ending) {
            case Ending::Register:
                // Typing replaces the selection, so 会議 becomes 出張 instead of being added to.
                in.Edit()->selectAll();
                TypeText(in.Edit(), QStringLiteral("出張"));
                in.Click(IDOK);
                break;
            case Ending::Delete:
                in.Click(IDC_DELETE_SCHEDULE_BUTTON);
                break;
            case Ending::Close:
                in.Click(IDCANCEL);
                break;
        }
    });

    input.OnDayNumberClicked(cell);

    // Checked first because, had no dialog run, the still empty shownDay would match the expected
    // label of cell 0.
    QCOMPARE(ui.DialogsRun(), 1);
    QCOMPARE(shownDay, dayText);
    QCOMPARE(shownText, mb(u8"会議"));
    QCOMPARE(window.model.Text(cell), text);
    QCOMPARE(window.kept, kept);
    QCOMPARE(HasUnsavedTexts(window.model.Tracking()), unsaved);
}

// The change-tracking rule refused the click (and told the user so): no dialog opens.
void DayInputWindowTest::aRefusedClickOpensNothing() {
    TestEnvironment env;
    ScriptedUi ui;
    FakeWindow window;
    window.accepted = false;
    window.model.SetText(2, mb(u8"会議"));
    DayInput input(window);

    input.OnDayNumberClicked(2);

    // No callback is queued here, so the count alone shows that the refusal came before the
    // dialog.
    QCOMPARE(ui.DialogsRun(), 0);
    QCOMPARE(window.model.Text(2), mb(u8"会議"));
    QCOMPARE(window.kept, 0);
}

QTEST_MAIN(DayInputWindowTest)
#include "tst_dayinputwindow.moc"
