// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "app/CalendarDlg.h"
#include "appearance/ColorSettingsDlg.h"
#include "core/ColorSettings.h"
#include "core/Text.h"
#include "platform/Button.h"
#include "platform/WinApp.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "support/CalendarCells.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/TypedItem.h"

namespace {

// Drives the colour settings dialog with scripted clicks and keys and checks what ends up in
// "setini", in the folder and on the running calendar window. OpenCalendar starts the main window
// on given settings; its ChooseInSettings queues a script, opens the dialog with a click and
// returns how it ended. Two tests run the dialog by itself. In both cases the script has to be
// queued first, because a modal dialog returns only after it has ended.
constexpr int kRadioButtons[] = {
    IDC_BACKGROUND_WHITE,
    IDC_BACKGROUND_LIGHT_GREEN,
    IDC_BACKGROUND_LIGHT_YELLOW,
    IDC_BACKGROUND_GREY,
    IDC_BACKGROUND_LIGHT_PINK,
    IDC_TODAY_PINK,
    IDC_TODAY_LIGHT_BLUE,
    IDC_TODAY_GREY,
    IDC_TODAY_BLACK,
    IDC_TODAY_WHITE,
};

// The ways a row can end the dialog. The tables store them as int, and the test functions cast
// them back.
enum class Finish { SaveButton, EnterKey, CancelButton, EscapeKey, CloseBox };

// The calendar window as the program runs it: the main window, started on 2006-05-02 with the
// given "setini" (none when null).
struct OpenCalendar : ShownCalendar {
    explicit OpenCalendar(const QByteArray& settings)
        : ShownCalendar(SettingsFile(settings), LocalDate{2006, 5, 2}, Role::MainWindow) {}

    // Opens the settings dialog with a click on "設定"; the script then clicks the radio buttons
    // and ends the dialog as the row says. Returns the dialog's result.
    int ChooseInSettings(const QList<int>& clicks, Finish finish) {
        // Stays -1 when the script does not reach its end. A failed check inside the lambda
        // returns from the lambda only, so the caller's comparison with IDOK or IDCANCEL then
        // fails as well.
        int result = -1;
        ui.OnNextDialog([&](CDialog& d) {
            QVERIFY(dynamic_cast<CColorSettingsDlg*>(&d) != nullptr);
            QCOMPARE(d.Window()->parentWidget(), dlg.Window());
            d.Window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.Window()));
            for (int id : clicks) {
                Click(d, id);
            }
            // Both keys are sent straight to this button, so they do not depend on where the
            // clicks before left the focus.
            QWidget* save = d.GetDlgItem(IDOK)->Widget();
            switch (finish) {
                case Finish::SaveButton:
                    QTest::mouseClick(save, Qt::LeftButton);
                    break;
                case Finish::EnterKey:
                    QTest::keyClick(save, Qt::Key_Return);
                    break;
                case Finish::CancelButton:
                    Click(d, IDCANCEL);
                    break;
                case Finish::EscapeKey:
                    QTest::keyClick(save, Qt::Key_Escape);
                    break;
                case Finish::CloseBox:
                    d.Window()->close();
                    break;
            }
            // Checked before the result is read, since a dialog that is still open has none yet.
            QVERIFY(d.IsEnded());
            result = d.Result();
        });
        Click(dlg, IDC_SETTINGS_LABEL);
        return result;
    }
};

// Hidden entries are included so that a leftover temporary file is seen under any name.
QStringList FolderEntries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class ColorSettingsDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnWhiteAndPinkWithTheSaveButtonFocused();
    void savesTheCheckedButtons_data();
    void savesTheCheckedButtons();
    void twoCheckedInAGroupSaveTheLaterOne();
    void cancelLeavesTheFileByteForByte_data();
    void cancelLeavesTheFileByteForByte();
    void failedSaveTellsTheUserAndCloses();
    void runningWindowKeepsItsColoursAfterASave();
};

void ColorSettingsDlgTest::opensOnWhiteAndPinkWithTheSaveButtonFocused() {
    TestEnvironment env;
    // The file selects light yellow and black, yet the dialog opens with white and pink checked:
    // it does not show what is stored.
    env.WriteFile("setini", "3\r\n4\r\n");
    ScriptedUi ui;
    CColorSettingsDlg dlg;
    ui.OnNextDialog([](CDialog& d) {
        for (int id : kRadioButtons) {
            const bool first = id == IDC_BACKGROUND_WHITE || id == IDC_TODAY_PINK;
            QCOMPARE(TypedItem<CButton>(d, id)->GetCheck(), first);
        }
        QCOMPARE(d.Window()->focusWidget(), d.GetDlgItem(IDOK)->Widget());
    });
    // The script only looks and presses nothing; a dialog left like that comes back as IDCANCEL.
    QCOMPARE(dlg.DoModal(), IDCANCEL);
    // The checks sit inside the script, so without these counts a dialog that never ran it would
    // pass.
    QCOMPARE(ui.DialogsRun(), 1);
    QCOMPARE(ui.PendingScripts(), 0);
}

void ColorSettingsDlgTest::savesTheCheckedButtons_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("finish");
    QTest::addColumn<QByteArray>("saved");
    const auto save = int(Finish::SaveButton);
    QTest::newRow("saving at once writes white and pink over any file")
        << QByteArray("3\r\n4\r\nmore\r\n") << QList<int>{} << save << QByteArray("1\r\n1\r\n");
    QTest::newRow("saving at once creates the file")
        << QByteArray() << QList<int>{} << save << QByteArray("1\r\n1\r\n");
    // A code is the button's place in its own group: grey is fourth among the backgrounds but
    // third among the today colours.
    QTest::newRow("grey in both groups is 4 and 3")
        << QByteArray() << QList<int>{IDC_BACKGROUND_GREY, IDC_TODAY_GREY} << save
        << QByteArray("4\r\n3\r\n");
    QTest::newRow("light pink and white are 5 and 5")
        << QByteArray("1\r\n1\r\n") << QList<int>{IDC_BACKGROUND_LIGHT_PINK, IDC_TODAY_WHITE}
        << save << QByteArray("5\r\n5\r\n");
    // The clicks of the two groups are mixed to show that they do not disturb each other. Light
    // green replaces light pink and light blue replaces black, each second in its group, which
    // gives 2 and 2.
    QTest::newRow("the last click of each group counts")
        << QByteArray()
        << QList<int>{IDC_TODAY_BLACK, IDC_BACKGROUND_LIGHT_PINK, IDC_BACKGROUND_LIGHT_GREEN,
                      IDC_TODAY_LIGHT_BLUE}
        << save << QByteArray("2\r\n2\r\n");
    QTest::newRow("Enter on the save button saves light yellow and black")
        << QByteArray() << QList<int>{IDC_BACKGROUND_LIGHT_YELLOW, IDC_TODAY_BLACK}
        << int(Finish::EnterKey) << QByteArray("3\r\n4\r\n");
}

void ColorSettingsDlgTest::savesTheCheckedButtons() {
    QFETCH(QByteArray, before);
    QFETCH(QList<int>, clicks);
    QFETCH(int, finish);
    QFETCH(QByteArray, saved);
    OpenCalendar cal(before);
    QVERIFY(cal.Start());
    QStringList entries = FolderEntries(cal.env.Path());
    // The save may create the file, so it is added to the expected listing; sorting puts it where
    // a listing by name has it.
    if (!entries.contains("setini")) {
        entries.append("setini");
        entries.sort();
    }

    QCOMPARE(cal.ChooseInSettings(clicks, static_cast<Finish>(finish)), IDOK);

    QCOMPARE(cal.ui.DialogsRun(), 1);
    QCOMPARE(cal.ui.Boxes().size(), 0u);
    QCOMPARE(cal.env.ReadFile("setini"), saved);
    // Replaced through a temporary file that does not stay behind.
    QCOMPARE(FolderEntries(cal.env.Path()), entries);
}

// Clicks keep one button of a group checked; set by message, two can be. The buttons are asked
// in palette order, not in ID order, and the later one counts.
void ColorSettingsDlgTest::twoCheckedInAGroupSaveTheLaterOne() {
    TestEnvironment env;
    ScriptedUi ui;
    CColorSettingsDlg dlg;
    ui.OnNextDialog([](CDialog& d) {
        // Grey is set before light yellow and still wins with code 4 over 3, so the order of
        // setting does not matter. In the other group white, 5, wins over light blue, 2.
        for (int id : {IDC_BACKGROUND_GREY, IDC_BACKGROUND_LIGHT_YELLOW, IDC_TODAY_LIGHT_BLUE,
                       IDC_TODAY_WHITE}) {
            TypedItem<CButton>(d, id)->SetCheck(true);
        }
        d.SendCommand(IDOK);
    });
    QCOMPARE(dlg.DoModal(), IDOK);
    QCOMPARE(env.ReadFile("setini"), QByteArray("4\r\n5\r\n"));
}

void ColorSettingsDlgTest::cancelLeavesTheFileByteForByte_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("finish");
    // The LF line end, the third line and the byte 0x82, which is not valid UTF-8 on its own,
    // would not survive a rewrite or a text conversion unchanged.
    const QByteArray odd("2\n5\r\n\x82 not ours\r\n");
    QTest::newRow("ｷｬﾝｾﾙ") << odd << int(Finish::CancelButton);
    QTest::newRow("Esc") << odd << int(Finish::EscapeKey);
    QTest::newRow("the close box") << odd << int(Finish::CloseBox);
    QTest::newRow("ｷｬﾝｾﾙ with no file creates none") << QByteArray() << int(Finish::CancelButton);
}

void ColorSettingsDlgTest::cancelLeavesTheFileByteForByte() {
    QFETCH(QByteArray, before);
    QFETCH(int, finish);
    OpenCalendar cal(before);
    QVERIFY(cal.Start());
    const QStringList entries = FolderEntries(cal.env.Path());

    // Buttons other than the checked ones are clicked first, so there is a choice that cancelling
    // has to drop.
    QCOMPARE(
        cal.ChooseInSettings({IDC_BACKGROUND_GREY, IDC_TODAY_WHITE}, static_cast<Finish>(finish)),
        IDCANCEL);

    QCOMPARE(cal.ui.Boxes().size(), 0u);
    // When there was no file, before is empty, so it is this listing that tells a missing file
    // from an empty one.
    QCOMPARE(FolderEntries(cal.env.Path()), entries);
    QCOMPARE(cal.env.ReadFile("setini"), before);
}

void ColorSettingsDlgTest::failedSaveTellsTheUserAndCloses() {
    OpenCalendar cal(QByteArray{});
    QVERIFY(cal.Start());
    // Made after the start, so the window opens as with no file and only the save meets the
    // folder. The file inside keeps the folder from being replaced.
    QVERIFY(QDir(cal.env.Path()).mkdir("setini"));
    cal.env.WriteFile("setini/inside", "kept");
    const QStringList entries = FolderEntries(cal.env.Path());

    // The result is IDOK although nothing was saved: the dialog shows one message and closes
    // instead of staying open for another try.
    QCOMPARE(cal.ChooseInSettings({IDC_BACKGROUND_GREY}, Finish::SaveButton), IDOK);

    QCOMPARE(cal.ui.Boxes().size(), 1u);
    const ScriptedUi::Box& box = cal.ui.Boxes().front();
    QCOMPARE(box.text, mb(u8"設定を保存出来ません。"));
    QCOMPARE(box.caption, AfxGetApp()->AppTitle());
    QCOMPARE(box.type, MB_OK);
    QCOMPARE(FolderEntries(cal.env.Path()), entries);
    QCOMPARE(FolderEntries(cal.env.Path() + "/setini"), QStringList{"inside"});
    QCOMPARE(cal.env.ReadFile("setini/inside"), QByteArray("kept"));
}

// The labels and the window background look as they did before the save, and the colours read
// at start-up stand; the new choice is only in the file.
void ColorSettingsDlgTest::runningWindowKeepsItsColoursAfterASave() {
    OpenCalendar cal("1\r\n1\r\n");
    QVERIFY(cal.Start());
    const int shown[] = {IDC_MONTH_GRID, IDC_SUNDAY_HEADER, IDC_TODAY_BANNER};
    // Takes the window as it is drawn now, so calling it before and after the save gives two sets
    // to compare.
    const auto pictures = [&cal, &shown] {
        const QImage window = cal.dlg.Window()->grab().toImage();
        // The strip of four pixels at the left edge, over the full height, stands for the window
        // background; the labels are cut out by their own geometry.
        QList<QImage> parts{window.copy(0, 0, 4, window.height())};
        for (int id : shown) {
            parts.push_back(window.copy(cal.dlg.GetDlgItem(id)->Widget()->geometry()));
        }
        return parts;
    };
    const QList<QImage> before = pictures();

    QCOMPARE(cal.ChooseInSettings({IDC_BACKGROUND_LIGHT_PINK, IDC_TODAY_BLACK}, Finish::SaveButton),
             IDOK);

    QCOMPARE(cal.env.ReadFile("setini"), QByteArray("5\r\n4\r\n"));
    // The globals still hold the colours of codes 1 and 1, while the file already says 5 and 4.
    QCOMPARE(PackColorRef(g_backgroundColor), RGB(255, 255, 255));
    QCOMPARE(PackColorRef(g_todayColor), RGB(255, 0, 255));
    QVERIFY(pictures() == before);
    CDC dc;
    // Asks the window for its background brush as painting does, so a changed colour is found even
    // if nothing has been redrawn yet.
    QCOMPARE(cal.dlg.SendCtlColor(&dc, &cal.dlg, CTLCOLOR_DLG)->Color(), RGB(255, 255, 255));
}

QTEST_MAIN(ColorSettingsDlgTest)
#include "tst_colorsettingsdlg.moc"
