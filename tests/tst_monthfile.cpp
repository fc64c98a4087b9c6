// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include <sys/stat.h>

#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "platform/WinApp.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ChildProcess.h"
#include "support/ExpectedTexts.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"

namespace {

QByteArrayList Numbered(const QByteArray& prefix, int count) {
    QByteArrayList texts;
    for (int line = 0; line < count; ++line) {
        texts += prefix + QByteArray::number(line);
    }
    return texts;
}

// 120 bytes of double-byte characters.
QByteArray LongText() {
    // The two characters take 4 bytes in CP932, and 30 repeats make 120.
    return mb(u8"会議").repeated(30);
}

// Clicks the cell's day number as the user does; the script runs the input dialog it opens.
void ClickDay(CCalendarDlg& dlg, ScriptedUi& ui, int cell, ScriptedUi::DialogScript script) {
    // The script is handed over first because the click is what opens the dialog.
    ui.OnNextDialog(std::move(script));
    ClickDayNumber(dlg, cell);
}

void Delete(CCalendarDlg& dlg, ScriptedUi& ui, int cell) {
    ClickDay(dlg, ui, cell, [](CDialog& input) { Click(input, IDC_DELETE_SCHEDULE_BUTTON); });
}

// The question asked before an existing month file is replaced. A test that wants it answered with
// Yes queues the answer before it clicks save.
ScriptedUi::Box QuestionBox() {
    return {OverwriteText(), OverwriteCaption(), MB_YESNO};
}

ScriptedUi::Box SavedBox() {
    return {SavedText(), SavedCaption(), MB_OK};
}

ScriptedUi::Box CannotCreateBox() {
    return {CannotCreateText(), AfxGetApp()->AppTitle(), MB_OK};
}

// Shown when a month file exists but could not be read, in place of the overwrite question.
ScriptedUi::Box UnreadFileBox() {
    return {mb(u8"FNo20065 を読み込めなかったため、上書きしません。\n\n予定は保存されていません。"),
            AfxGetApp()->AppTitle(), MB_OK};
}

// Text and caption are written in hex so that line breaks and CP932 bytes inside them cannot split
// or garble the line. The helper's output is compared line by line, and the same form serves the
// tests that run in this process.
QByteArray Describe(const ScriptedUi::Box& box) {
    return "box " + box.text.toHex() + " " + box.caption.toHex() + " " +
           QByteArray::number(box.type);
}

QByteArrayList Described(const std::vector<ScriptedUi::Box>& boxes) {
    QByteArrayList lines;
    for (const ScriptedUi::Box& box : boxes) {
        lines += Describe(box);
    }
    return lines;
}

// Shared by the helper, which registers the text, and the parent, which expects it in cell 3 and
// in the saved file.
QString RegisteredText() {
    return QStringLiteral(u"会議");
}

// The fault scenario, run by this program as a child (`--helper`) in a folder holding the
// former file: start-up loads it, a text is registered in cell 3, the save is answered Yes,
// and the outcome is printed line by line for the parent to compare.
int RunHelper() {
    // Fixes the month to May 2006, so the dialog loads and saves FNo20065, the name the parent
    // prepares.
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    // Any exit code but 0 or kMechanismMissing fails the parent's test, so a window that never
    // appears is not mistaken for a save result.
    if (!QTest::qWaitForWindowExposed(dlg.Window())) {
        return 1;
    }
    QByteArrayList lines;
    {
        // The block ends this script object before closeUi is made, so the boxes of the save and
        // those of closing are counted apart. The boxes must be copied into lines before the block
        // ends.
        ScriptedUi ui;
        Register(dlg, ui, 3, RegisteredText());
        // Queued in every run, though some rows expect a refusal without any question.
        ui.AnswerNext(IDYES);
        Click(dlg, IDC_SAVE_BUTTON);
        lines = Described(ui.Boxes());
    }
    // From here on the order of the lines is a contract with saveMeetsWhatTheFileSystemAllows,
    // which builds its expected list in the same order.
    lines += "monthSaved " + QByteArray::number(dlg.Model().Tracking().monthSaved);
    lines += "scheduleModified " + QByteArray::number(dlg.Model().Tracking().scheduleModified);
    lines += "cell3 " + dlg.Model().Text(3).toHex();
    ScriptedUi closeUi;
    // Closing is tried with no answer queued. After a failed save the parent expects one question
    // and a dialog that stays open; after a good save, no question and a dialog that closes.
    const bool closes = AllowClose(dlg);
    lines += "closeAsks " + QByteArray::number(closeUi.Boxes().size());
    lines += "closes " + QByteArray::number(closes ? 1 : 0);
    dlg.DestroyWindow();
    std::fputs((lines.join('\n') + '\n').constData(), stdout);
    return 0;
}

// The month files of the folder and anything named after one, a save's temporary file included.
// Start-up creates the phrase file beside them.
QStringList MonthEntries(const QString& folder = QStringLiteral(".")) {
    // Directories are listed too, so a directory named like a month file counts as an entry.
    // Sorting by name gives a fixed order to compare with.
    return QDir(folder).entryList({QStringLiteral("FNo*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

// Drives the calendar dialog through its own controls and compares the month file's bytes, the
// message boxes and the tracking flags. Most tests run the dialog in this process. The last one
// starts this program again as a child, because a read-only mount or another user's rights have to
// be in force around the whole program; there the printed lines take the place of direct access to
// the dialog.
class MonthFileTest : public QObject {
    Q_OBJECT
  private slots:
    void startUpLoadsTheMonthsTexts_data();
    void startUpLoadsTheMonthsTexts();
    void loadWithoutFileKeepsTheLabels();
    void saveWritesEveryCellAsLinesOfText();
    void loadedTextsAreSavedBackWhole_data();
    void loadedTextsAreSavedBackWhole();
    void secondSaveAsksBeforeOverwriting_data();
    void secondSaveAsksBeforeOverwriting();
    void monthsSharingAFileNameAskToo_data();
    void monthsSharingAFileNameAskToo();
    void saveGoesToTheShownMonthNotTheEdits();
    void saveMeetsWhatTheFileSystemAllows_data();
    void saveMeetsWhatTheFileSystemAllows();
};

void MonthFileTest::startUpLoadsTheMonthsTexts_data() {
    // Selects what lies in the folder at start-up: "file" writes the bytes, "directory" makes a
    // directory of that name, and "none" leaves the folder without it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("texts");

    const QByteArrayList empty = Padded({});
    QTest::newRow("no file gives 37 empty texts") << "none" << QByteArray() << empty;
    QTest::newRow("a data file that is a directory gives 37 empty texts")
        << "directory" << QByteArray() << empty;
    QTest::newRow("37 empty lines give 37 empty texts") << "file" << Lines(empty) << empty;
    QTest::newRow("10 lines fill cells 0 to 9 only")
        << "file" << Lines(Numbered("line ", 10)) << Padded(Numbered("line ", 10));
    QTest::newRow("50 lines fill all 37 cells")
        << "file" << Lines(Numbered("line ", 50)) << Numbered("line ", 37);
    QTest::newRow("LF line ends give the texts CR LF gives")
        << "file" << Lines(Numbered("line ", 37), "\n") << Numbered("line ", 37);
    QTest::newRow("a last line without line end is taken whole")
        << "file" << Lines({"a", "b"}) + mb(u8"最後の行") << Padded({"a", "b", mb(u8"最後の行")});
    // The neighbours show that a long text neither spills into the next cell nor shifts the lines
    // after it.
    QTest::newRow("a 120-byte text fills its cell whole beside its neighbours")
        << "file" << Lines({"before", LongText(), "after"})
        << Padded({"before", LongText(), "after"});
}

void MonthFileTest::startUpLoadsTheMonthsTexts() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, texts);
    ShownCalendar cal({}, LocalDate{2006, 5, 2});
    // The entry has to be in place before Start, which loads the month. The calendar object comes
    // first because its environment provides the folder.
    if (kind == "file") {
        cal.env.WriteFile("FNo20065", bytes);
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir("FNo20065"));
    }
    QVERIFY(cal.Start());

    QCOMPARE(ScheduleTexts(cal.dlg), texts);
    // None of these inputs, not even a directory in place of the file, may bring up a message box.
    QVERIFY(cal.ui.Boxes().empty());
}

void MonthFileTest::loadWithoutFileKeepsTheLabels() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    const QByteArrayList shown = Padded({"kept", {}, mb(u8"予定")});
    for (int cell = 0; cell < kGridCells; ++cell) {
        // The texts go straight into the model, without the input dialog, so that the load is the
        // only step under test.
        cal.dlg.Model().SetText(cell, shown[cell]);
    }

    // The folder holds no FNo20067. The load must then leave the cells as they are and not clear
    // them.
    cal.dlg.LoadMonthFile(2006, 7);

    QCOMPARE(ScheduleTexts(cal.dlg), shown);
    QVERIFY(cal.ui.Boxes().empty());
}

void MonthFileTest::saveWritesEveryCellAsLinesOfText() {
    // The three former texts take different ways through the save: cell 2 is deleted before it,
    // cell 20 is long, and cell 36 lies after the last day of the month.
    QByteArrayList former = Padded({});
    former[2] = "to be deleted";
    former[20] = LongText();
    former[36] = "after the 31st";
    ShownCalendar cal({{"FNo20065", Lines(former)}});
    QVERIFY(cal.Start());
    // May 2006 fills cells 1 to 31; cells 0 and 32 to 36 show no day and are saved all the same.
    Register(cal.dlg, cal.ui, 0, QStringLiteral("before the 1st"));
    Register(cal.dlg, cal.ui, 1, QStringLiteral(u"元日ではない"));
    Delete(cal.dlg, cal.ui, 2);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, kFlagSet);
    // The file from the setup already exists, so this save asks first and needs the answer
    // waiting.
    cal.ui.AnswerNext(IDYES);

    Click(cal.dlg, IDC_SAVE_BUTTON);

    // As the Windows version writes it: every text and CR LF, 37 times, in CP932.
    QByteArray expected = "before the 1st\r\n";
    expected += QByteArray("\x8c\xb3\x93\xfa\x82\xc5\x82\xcd\x82\xc8\x82\xa2\r\n");
    // Cells 2 to 19 are 18 empty lines, the deleted cell 2 among them. Cell 20 holds the long
    // text, cells 21 to 35 are 15 more empty lines, and cell 36 is the last: 2 + 18 + 1 + 15 + 1 =
    // 37.
    expected += QByteArray("\r\n").repeated(18);
    expected += QByteArray("\x89\xef\x8b\x63").repeated(30) + "\r\n";
    expected += QByteArray("\r\n").repeated(15);
    expected += "after the 31st\r\n";
    QCOMPARE(cal.env.ReadFile("FNo20065"), expected);
    // The folder must hold the month file alone, with no temporary file left beside it.
    QCOMPARE(MonthEntries(), QStringList{"FNo20065"});
    QCOMPARE(Described(cal.ui.Boxes()),
             (QByteArrayList{Describe(QuestionBox()), Describe(SavedBox())}));
    // A successful save sets monthSaved and clears both change flags, including scheduleDeleted,
    // which the deletion above had set.
    QCOMPARE(cal.dlg.Model().Tracking().monthSaved, kFlagSet);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleDeleted, 0);
}

void MonthFileTest::loadedTextsAreSavedBackWhole_data() {
    QTest::addColumn<QByteArray>("former");
    QTest::addColumn<QByteArray>("saved");

    const QByteArrayList withLong = Padded({"first", {}, LongText(), "fourth"});
    QTest::newRow("a 120-byte text comes back whole on its line")
        << Lines(withLong) << Lines(withLong);
    QTest::newRow("50 lines are saved back as 37")
        << Lines(Numbered("line ", 50)) << Lines(Numbered("line ", 37));
    // The 27 cells without a line are written as empty lines, so the saved file has one line per
    // cell whatever the former length.
    QTest::newRow("10 lines are saved back as 37")
        << Lines(Numbered("line ", 10)) << Lines(Padded(Numbered("line ", 10)));
    QTest::newRow("LF line ends are saved back as CR LF")
        << Lines(Numbered("line ", 37), "\n") << Lines(Numbered("line ", 37));
}

void MonthFileTest::loadedTextsAreSavedBackWhole() {
    QFETCH(QByteArray, former);
    QFETCH(QByteArray, saved);
    ShownCalendar cal({{"FNo20065", former}});
    QVERIFY(cal.Start());
    // Nothing was edited, yet the save still asks, because the file it would replace exists.
    cal.ui.AnswerNext(IDYES);

    Click(cal.dlg, IDC_SAVE_BUTTON);

    QCOMPARE(cal.env.ReadFile("FNo20065"), saved);
    QCOMPARE(Described(cal.ui.Boxes()),
             (QByteArrayList{Describe(QuestionBox()), Describe(SavedBox())}));
}

void MonthFileTest::secondSaveAsksBeforeOverwriting_data() {
    QTest::addColumn<int>("answer");
    // The text cell 3 has in the file after the second save, not the text typed: after No the file
    // still says "first".
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("saved");

    QTest::newRow("No leaves the file byte for byte and the texts unsaved")
        << int(IDNO) << QByteArray("first") << false;
    QTest::newRow("Yes replaces the file") << int(IDYES) << QByteArray("second") << true;
}

void MonthFileTest::secondSaveAsksBeforeOverwriting() {
    QFETCH(int, answer);
    QFETCH(QByteArray, second);
    QFETCH(bool, saved);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    Register(cal.dlg, cal.ui, 3, QStringLiteral("first"));
    Click(cal.dlg, IDC_SAVE_BUTTON);
    // The folder held no month file yet, so the first save goes through without a question.
    QCOMPARE(Described(cal.ui.Boxes()), QByteArrayList{Describe(SavedBox())});
    const QByteArray first = cal.env.ReadFile("FNo20065");
    // Drops the first save's box, so that the list checked below belongs to the second save alone.
    cal.ui.ClearBoxes();

    Register(cal.dlg, cal.ui, 3, QStringLiteral("second"));
    cal.ui.AnswerNext(answer);
    Click(cal.dlg, IDC_SAVE_BUTTON);

    QByteArrayList boxes{Describe(QuestionBox())};
    if (saved) {
        boxes += Describe(SavedBox());
    }
    QCOMPARE(Described(cal.ui.Boxes()), boxes);
    QByteArray expected = first;
    // Only cell 3 holds "first", so this changes that one line. For the No row it replaces the
    // word with itself, and the file must match its former bytes.
    expected.replace("first", second);
    QCOMPARE(cal.env.ReadFile("FNo20065"), expected);
    QCOMPARE(MonthEntries(), QStringList{"FNo20065"});
    // After No the month counts as unsaved again, although the first save had succeeded, and the
    // edit stays marked as modified.
    QCOMPARE(cal.dlg.Model().Tracking().monthSaved, saved ? kFlagSet : 0);
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, saved ? 0 : kFlagSet);
}

void MonthFileTest::monthsSharingAFileNameAskToo_data() {
    QTest::addColumn<int>("startYear");
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<QByteArray>("otherYear");
    QTest::addColumn<QByteArray>("otherMonth");

    // The name joins year and month with nothing between them: 200 and 11 give FNo20011, and so do
    // 2001 and 1. A save of one month can therefore meet the file of the other.
    QTest::newRow("200/11 after 2001/1") << 2001 << 1 << QByteArray("200") << QByteArray("11");
    QTest::newRow("2001/1 after 200/11") << 200 << 11 << QByteArray("2001") << QByteArray("1");
}

void MonthFileTest::monthsSharingAFileNameAskToo() {
    QFETCH(int, startYear);
    QFETCH(int, startMonth);
    QFETCH(QByteArray, otherYear);
    QFETCH(QByteArray, otherMonth);
    ShownCalendar cal({}, LocalDate{startYear, startMonth, 15});
    QVERIFY(cal.Start());
    Register(cal.dlg, cal.ui, 0, QStringLiteral("saved first"));
    Click(cal.dlg, IDC_SAVE_BUTTON);
    const QByteArray first = cal.env.ReadFile("FNo20011");
    QCOMPARE(first, Lines(Padded({"saved first"})));

    // Typing alone does not change the shown month; the confirm button takes the two edits over.
    // The check of ShownYear makes sure the switch happened before the second text is registered.
    cal.dlg.SetDlgItemText(IDC_YEAR_EDIT, otherYear);
    cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, otherMonth);
    Click(cal.dlg, IDC_CONFIRM_BUTTON);
    QCOMPARE(cal.dlg.ShownYear(), otherYear.toInt());
    Register(cal.dlg, cal.ui, 0, QStringLiteral("saved second"));
    cal.ui.ClearBoxes();
    // No answer is queued. The question must appear, and without a Yes the first month's file must
    // stay as it was.
    Click(cal.dlg, IDC_SAVE_BUTTON);

    QCOMPARE(Described(cal.ui.Boxes()), QByteArrayList{Describe(QuestionBox())});
    QCOMPARE(cal.env.ReadFile("FNo20011"), first);
    QCOMPARE(MonthEntries(), QStringList{"FNo20011"});
}

void MonthFileTest::saveGoesToTheShownMonthNotTheEdits() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    Register(cal.dlg, cal.ui, 5, QStringLiteral("for May"));
    // The month edit is changed, then both edits gain the focus again, which takes the changed
    // text as the month edit's base: the save is let through with June in the edit.
    cal.dlg.GetDlgItem(IDC_MONTH_EDIT)->SetFocus();
    cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, "6");
    cal.dlg.GetDlgItem(IDC_YEAR_EDIT)->SetFocus();
    cal.dlg.GetDlgItem(IDC_MONTH_EDIT)->SetFocus();

    Click(cal.dlg, IDC_SAVE_BUTTON);

    QCOMPARE(Described(cal.ui.Boxes()), QByteArrayList{Describe(SavedBox())});
    // The entry for May is the only one: no FNo20066 was made from the 6 in the edit.
    QCOMPARE(MonthEntries(), QStringList{"FNo20065"});
    QCOMPARE(cal.env.ReadFile("FNo20065"), Lines(Padded({{}, {}, {}, {}, {}, "for May"})));
    // The save neither takes over the pending 6 nor resets it to the shown month.
    QCOMPARE(cal.dlg.GetDlgItemText(IDC_MONTH_EDIT), QByteArray("6"));
}

void MonthFileTest::saveMeetsWhatTheFileSystemAllows_data() {
    // The script runs under the wrapper in the folder that holds "work" and starts this program
    // in its helper mode as "$0" inside "work".
    QTest::addColumn<QStringList>("wrapper");
    // The script, the modes and the flags of a row belong together: asks tells whether the
    // overwrite question appears, succeeds whether the file is written. A row with neither is
    // refused before the question.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("formerIsDirectory");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("succeeds");

    // With exec the helper takes the shell's place, so the exit code seen by the parent is the
    // helper's own.
    const QString helper = QStringLiteral("cd work && exec \"$0\" --helper\n");
    QTest::newRow("a data file that is a directory is refused")
        << QStringList{} << helper << 0755 << true << 0755 << false << false;
    // A bind mount takes the read-only flag from a second mount call, hence the remount. If either
    // call fails, the script leaves with kMechanismMissing and the test is skipped, not failed.
    // The mounts come before the helper's cd, so that work is entered through the read-only mount.
    QTest::newRow("a read-only mount of the folder: the save fails")
        << Unshare()
        << QStringLiteral("mount --bind work work && mount -o remount,bind,ro work || exit %1\n")
                   .arg(kMechanismMissing) +
               helper
        << 0755 << false << 0666 << true << false;
    // Mode 0555 lets the other user enter the folder but create or rename nothing in it, while
    // 0666 opens the file itself for writing. A save that relied on a new temporary file would
    // fail here.
    QTest::newRow("a folder another user may not write, a file it may: the save writes in place")
        << AsNobody() << helper << 0555 << false << 0666 << true << true;
    QTest::newRow("a folder another user may write: the same save succeeds")
        << AsNobody() << helper << 0777 << false << 0666 << true << true;
    // Its texts were never shown, so saving would replace them unseen.
    QTest::newRow("a former file another user may not read is not replaced")
        << AsNobody() << helper << 0777 << false << 0222 << false << false;
}

void MonthFileTest::saveMeetsWhatTheFileSystemAllows() {
    QFETCH(QStringList, wrapper);
    QFETCH(QString, script);
    QFETCH(int, folderMode);
    QFETCH(bool, formerIsDirectory);
    QFETCH(int, fileMode);
    QFETCH(bool, asks);
    QFETCH(bool, succeeds);
    // Looked up before anything is set up, so that a machine without the wrapper skips the row
    // early.
    const QString missing = MissingWrapper(wrapper);
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    // The folder is reachable for another user; its own mode is the row's.
    QCOMPARE(::chmod(".", 0755), 0);
    QVERIFY(QDir().mkdir("work"));
    const QByteArray former = Lines(Numbered("former ", kGridCells));
    if (formerIsDirectory) {
        QVERIFY(QDir().mkdir("work/FNo20065"));
        // A directory with content lets the test see afterwards that the refused save removed
        // nothing from it.
        env.WriteFile("work/FNo20065/inside", former);
    } else {
        env.WriteFile("work/FNo20065", former);
    }
    // The modes are set after the contents are written, since a folder with mode 0555 would refuse
    // new entries to an ordinary owner as well. An explicit chmod also keeps the umask out of the
    // result.
    QCOMPARE(::chmod("work/FNo20065", static_cast<mode_t>(fileMode)), 0);
    QCOMPARE(::chmod("work", static_cast<mode_t>(folderMode)), 0);

    const ChildResult child = RunScript(wrapper, script, env.Path());
    QVERIFY(child.finished);
    // This code means that the fault could not be produced, which says nothing about the save.
    if (child.exitCode == kMechanismMissing) {
        QSKIP(qPrintable("the fault cannot be arranged here: " +
                         QString::fromLocal8Bit(child.errors)));
    }
    QCOMPARE(child.exitCode, 0);

    QByteArrayList expected;
    if (asks) {
        expected += Describe(QuestionBox());
    }
    // Mode 0222 allows writing but not reading; it is the only row that expects the box about an
    // unread file.
    const bool unread = fileMode == 0222;
    // Success is decided first. A failed save then shows the unread-file box or, for the directory
    // and the read-only mount, the box that the file cannot be created.
    expected += Describe(succeeds ? SavedBox() : unread ? UnreadFileBox() : CannotCreateBox());
    expected += "monthSaved " + QByteArray::number(succeeds ? kFlagSet : 0);
    expected += "scheduleModified " + QByteArray::number(succeeds ? 0 : kFlagSet);
    expected += "cell3 " + ToCp932(RegisteredText()).toHex();
    expected += "closeAsks " + QByteArray::number(succeeds ? 0 : 1);
    expected += "closes " + QByteArray::number(succeeds ? 1 : 0);
    // The output ends with a line break, so splitting it leaves an empty last element; mid cuts
    // that off and compares only the expected lines.
    QCOMPARE(child.output.split('\n').mid(0, expected.size()), expected);
    if (formerIsDirectory) {
        QCOMPARE(QDir("work/FNo20065").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"inside"});
        QCOMPARE(env.ReadFile("work/FNo20065/inside"), former);
    } else {
        // Start-up loaded the former texts where it could read them.
        QByteArrayList texts = asks ? Numbered("former ", kGridCells) : Padded({});
        texts[3] = ToCp932(RegisteredText());
        QCOMPARE(env.ReadFile("work/FNo20065"), succeeds ? Lines(texts) : former);
    }
    // Holds for failed saves as well: no temporary file may stay behind.
    QCOMPARE(MonthEntries("work"), QStringList{"FNo20065"});
    struct stat status {};
    QCOMPARE(::stat("work/FNo20065", &status), 0);
    // The mask drops the file type and keeps the permission and special bits. The entry must have
    // the row's mode afterwards, even when the save has replaced its contents.
    QCOMPARE(static_cast<int>(status.st_mode & 07777), fileMode);
}

// Written out in place of the Qt Test macro because the program has two roles: with --helper as
// its single argument it acts as the child for the file system test, otherwise it runs the tests.
// Both need the application object first, since both show widgets.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--helper") == 0) {
        return RunHelper();
    }
    MonthFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monthfile.moc"
