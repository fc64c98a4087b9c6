// SPDX-License-Identifier: MIT
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

#include <sys/stat.h>

#include "app/CalendarDlg.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "platform/ComboBox.h"
#include "platform/WinApp.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "schedule/ScheduleInputDlg.h"
#include "support/CalendarCells.h"
#include "support/ChildProcess.h"
#include "support/ExpectedTexts.h"
#include "support/ScriptedUi.h"
#include "support/ShownInput.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/TypedItem.h"
#include "support/Typing.h"

namespace {

// May 2006 starts on a Monday: cell 3 holds the 3rd.

// Exit codes of the helper mode, apart from anything a sanitizer or a tool might return.
constexpr int kHelperConfirmed = 0;
constexpr int kHelperCannotOpen = 42;
// Covers no message box, more than one, or one with an unexpected text, so that a helper that did
// nothing is not taken for a success.
constexpr int kHelperOtherwise = 43;

// The texts are compared byte for byte with what the message box got, so the full-width blanks
// before the line breaks belong to them.
QByteArray AddConfirmation() {
    return mb(
        u8"リストに追加しました。　　　　　　\n\n次回、本プログラム起動時にリストボックスに追加され"
        u8"ます。");
}
QByteArray AddConfirmationCaption() {
    return mb(u8"次回起動時追加されてます");
}
QByteArray RemoveConfirmation() {
    return mb(
        u8"リストから削除しました。　　　　　　\n\n次回、本プログラム起動時にリストボックスから削除"
        u8"されます。");
}
QByteArray RemoveConfirmationCaption() {
    return mb(u8"次回起動時削除されてます");
}
QByteArray NothingTyped() {
    return mb(u8"文字が入力されていません。\n\nキーボードでリストに追加する文字を入力して下さい。");
}
QByteArray NothingChosen() {
    return mb(u8"文字が選択されていません。\n\n削除する文字をリストから選択して下さい。");
}

// Thirty full-width characters: 60 bytes, so that the 49th byte is a lead byte.
QByteArray FullWidthLine() {
    return mb(u8"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
}

QByteArray Lines(int first, int last) {
    QByteArray contents;
    for (int line = first; line <= last; ++line) {
        contents += "line " + QByteArray::number(line) + "\r\n";
    }
    return contents;
}

QByteArrayList LineItems(int first, int last) {
    QByteArrayList items;
    for (int line = first; line <= last; ++line) {
        items += "line " + QByteArray::number(line);
    }
    return items;
}

// The items as the combo box shows them.
QStringList Shown(const QByteArrayList& items) {
    // An item may end in half a character, as FullWidthLine().left(49) does. Converting item by
    // item keeps its lead byte from joining the first byte of the next item.
    QStringList shown;
    for (const QByteArray& item : items) {
        shown += FromCp932(item);
    }
    return shown;
}

// The type and permission bits of the name itself, links not followed; 0 when it is missing.
mode_t LinkMode(const char* name) {
    // A result of 0 cannot be mistaken for an existing name, whose mode has type bits set even
    // when it has no permissions.
    struct stat status {};
    return ::lstat(name, &status) == 0 ? status.st_mode : 0;
}

// The open input dialog's widgets, driven as a user drives them.
struct Input : ShownInput {
    using ShownInput::ShownInput;
    CComboBox* Control() { return TypedItem<CComboBox>(dlg, IDC_SCHEDULE_COMBO); }
    // Reads the widget and not the phrase table, so it shows what adds and removals did to this
    // opening's list, the blank item included.
    QStringList List() {
        QStringList items;
        for (int item = 0; item < Combo()->count(); ++item) {
            items += Combo()->itemText(item);
        }
        return items;
    }
    int Selection() { return Control()->GetCurSel(); }
    // Replaces the edit field's text by typing over all of it.
    void TypeOver(const QByteArray& text) {
        // The old text is deleted before the typing, not merely overtyped: with an empty text no
        // key follows, and the field must still end up empty for the rows that use "+" or "="
        // alone.
        Edit()->setFocus();
        Edit()->selectAll();
        QTest::keyClick(Edit(), Qt::Key_Backspace);
        TypeText(Edit(), FromCp932(text));
    }
    // Picks the list item, and waits until the list has closed.
    void Choose(int index) {
        // The wait lets a following click on a button reach the dialog and not a list that is
        // still open.
        ShownInput::Choose(index);
        QTRY_VERIFY(!Combo()->view()->isVisible());
    }

    // One action on the phrase list: "+text" types the text and adds it, "#N" chooses item N
    // and removes it, "=text" types the text and removes.
    void Do(const QByteArray& action) {
        // The first character picks the action and the rest is its argument. On the list A, B, C,
        // "#1" selects B and clicks the remove button; "=B" types the same text but selects
        // nothing from the list before that click.
        const QByteArray argument = action.mid(1);
        if (action.startsWith('#')) {
            Choose(argument.toInt());
        } else {
            TypeOver(argument);
        }
        Click(action.startsWith('+') ? IDC_ADD_PHRASE_BUTTON : IDC_REMOVE_PHRASE_BUTTON);
    }
};

// The folder as start-up finds it: the phrase file when there is one.
ShownCalendar::Files PhraseFolder(const std::optional<QByteArray>& phraseFile) {
    // No value and an empty value differ: the first gives a folder without the phrase file, the
    // second a file of zero bytes.
    return phraseFile ? ShownCalendar::Files{{kPhraseFileName, *phraseFile}}
                      : ShownCalendar::Files{};
}

// The calendar window, with the input dialog opened from it.
struct Calendar : ShownCalendar {
    using ShownCalendar::ShownCalendar;

    // Clicks a day number as the user does; the script runs the input dialog it opens.
    void OpenInput(const std::function<void(Input&)>& script) {
        // The script has to be registered before the click that opens the dialog. A failing check
        // inside it returns from the lambda only, so the caller goes on after the click.
        ui.OnNextDialog([script](CDialog& d) {
            Input input(d);
            QVERIFY(input.Show());
            script(input);
        });
        ClickDayNumber(dlg, kCellOfThe3rd);
        // Proves that the click did open the dialog. Without this a script that was not run would
        // leave its checks undone and the test could still pass.
        QCOMPARE(ui.PendingScripts(), 0);
    }
    QStringList ListOfANewOpening() {
        QStringList list;
        OpenInput([&list](Input& input) { list = input.List(); });
        return list;
    }
};

// The same program, started as a child with `--helper add|remove` in a folder that holds the
// phrase file, starts the calendar, opens the input dialog and adds "C" or removes the first
// item (or typed text when the list holds only the blank item), so that it can run as another
// user. Its exit code tells which message it showed.
int RunHelper(int argc, char** argv) {
    // main() calls this only with three arguments, so argv[2] is there. It needs a QApplication of
    // its own, as it returns before the one for the tests is made.
    QApplication app(argc, argv);
    // The calendar has to come up in May 2006, whatever the real date, for kCellOfThe3rd to be the
    // cell that holds the 3rd.
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    ScriptedUi ui;
    CCalendarDlg dlg;
    dlg.Create();
    dlg.Window()->show();
    const bool add = qstrcmp(argv[2], "add") == 0;
    ui.OnNextDialog([add](CDialog& d) {
        d.Window()->show();
        CComboBox* combo = TypedItem<CComboBox>(d, IDC_SCHEDULE_COMBO);
        QLineEdit* edit = static_cast<QComboBox*>(combo->Widget())->lineEdit();
        // The blank item counts too, so a count of 1 means that no phrase was loaded. With the
        // file A, B, C the count is 4 and item 0, "A", is selected for the removal.
        if (!add && combo->GetCount() > 1) {
            combo->SetCurSel(0);
        } else {
            TypeText(edit, add ? QStringLiteral("C") : QStringLiteral("Z"));
        }
        const int button = add ? IDC_ADD_PHRASE_BUTTON : IDC_REMOVE_PHRASE_BUTTON;
        Click(d, button);
    });
    ClickDayNumber(dlg, kCellOfThe3rd);
    dlg.DestroyWindow();
    // The boxes are examined after the dialog has closed. Exactly one is expected, as the helper
    // clicks a single button.
    if (ui.Boxes().size() != 1) {
        return kHelperOtherwise;
    }
    const ScriptedUi::Box& box = ui.Boxes().front();
    if (box.text == CannotOpenText() && box.caption == AfxGetApp()->AppTitle()) {
        return kHelperCannotOpen;
    }
    return box.text == (add ? AddConfirmation() : RemoveConfirmation()) ? kHelperConfirmed
                                                                        : kHelperOtherwise;
}

}  // namespace

// Tests the phrase buttons through the real windows. Three places hold phrases and are checked
// apart: the file, the table that start-up reads from it, and the list of one opening of the
// dialog. An add or a removal changes the file and the open list but not the table, so the next
// opening in the same run starts from the table again.
class PhraseEditingTest : public QObject {
    Q_OBJECT
  private slots:
    void listShowsTheFileAsStartUpRead_data();
    void listShowsTheFileAsStartUpRead();
    void addAppendsALineAndListsItInThisOpeningOnly_data();
    void addAppendsALineAndListsItInThisOpeningOnly();
    void removalRewritesTheFileFromTheList_data();
    void removalRewritesTheFileFromTheList();
    void refusedInputChangesNothing_data();
    void refusedInputChangesNothing();
    void unwritableNameIsReportedAndKeepsTheChange_data();
    void unwritableNameIsReportedAndKeepsTheChange();
    void unwritableFileStaysByteForByte_data();
    void unwritableFileStaysByteForByte();
};

// The items column leaves out the blank item that ends the list; the test appends it.
void PhraseEditingTest::listShowsTheFileAsStartUpRead_data() {
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QByteArrayList>("items");

    const QByteArray fullWidth = FullWidthLine();
    QTest::newRow("no file: an empty one is made and only the blank item is listed")
        << std::optional<QByteArray>() << QByteArrayList();
    QTest::newRow("three lines in file order")
        << std::optional<QByteArray>("first\r\nsecond\r\nthird\r\n")
        << QByteArrayList{"first", "second", "third"};
    // A piece holds at most 49 bytes and the line end takes one of them. 48 bytes and the line end
    // fit into one piece; 49 bytes fill it, and the line end alone makes the empty item. The 60
    // bytes split into 49 and 11, in the middle of the 25th character.
    QTest::newRow("48 bytes are one item, 49 bytes are followed by an empty one, 60 bytes are two")
        << std::optional<QByteArray>(QByteArray(48, 'a') + "\r\n" + QByteArray(49, 'b') + "\r\n" +
                                     fullWidth + "\r\n")
        << QByteArrayList{QByteArray(48, 'a'), QByteArray(49, 'b'), "", fullWidth.left(49),
                          fullWidth.mid(49)};
    QTest::newRow("of 120 lines only the first 100 slots are listed")
        << std::optional<QByteArray>(Lines(1, 120)) << LineItems(1, 100);
    QTest::newRow("an empty line is an empty item")
        << std::optional<QByteArray>("A\r\n\r\nB\r\n") << QByteArrayList{"A", "", "B"};
}

void PhraseEditingTest::listShowsTheFileAsStartUpRead() {
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QByteArrayList, items);
    Calendar cal(PhraseFolder(file));
    QVERIFY(cal.Start());

    QCOMPARE(cal.ListOfANewOpening(), Shown(items << QByteArray()));
    QVERIFY(cal.env.Exists(kPhraseFileName));
    // Start-up may create the file but not alter it: a file that was there must keep its bytes,
    // and one that was missing must now be empty.
    QCOMPARE(cal.env.ReadFile(kPhraseFileName), file.value_or(QByteArray()));
    QVERIFY(cal.ui.Boxes().empty());
}

void PhraseEditingTest::addAppendsALineAndListsItInThisOpeningOnly_data() {
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QByteArrayList>("adds");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("a phrase goes after the last line")
        << std::optional<QByteArray>("A\r\nB\r\n") << QByteArrayList{"C"}
        << QByteArray("A\r\nB\r\nC\r\n");
    QTest::newRow("the same phrase added twice is two lines")
        << std::optional<QByteArray>("A\r\n") << QByteArrayList{"C", "C"}
        << QByteArray("A\r\nC\r\nC\r\n");
    QTest::newRow("a phrase already listed is added again")
        << std::optional<QByteArray>("A\r\n") << QByteArrayList{"A"} << QByteArray("A\r\nA\r\n");
    QTest::newRow("blanks are added unchanged")
        << std::optional<QByteArray>("A\r\n") << QByteArrayList{"  C  "}
        << QByteArray("A\r\n  C  \r\n");
    QTest::newRow("full-width text is added as its bytes")
        << std::optional<QByteArray>() << QByteArrayList{mb(u8"会議　午後")}
        << mb(u8"会議　午後") + "\r\n";
    // Appending straight to "A\r\nB" would give the single line "BC", so the missing line end has
    // to be written first.
    QTest::newRow("a last line without line end is ended before the phrase")
        << std::optional<QByteArray>("A\r\nB") << QByteArrayList{"C"}
        << QByteArray("A\r\nB\r\nC\r\n");
    QTest::newRow("a phrase is added whatever the number of lines")
        << std::optional<QByteArray>(Lines(1, 120)) << QByteArrayList{"C"}
        << Lines(1, 120) + "C\r\n";
}

// The table is never changed: the next opening of the same run lists it as loaded, and only
// the next start lists the adds.
void PhraseEditingTest::addAppendsALineAndListsItInThisOpeningOnly() {
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QByteArrayList, adds);
    QFETCH(QByteArray, expected);
    Calendar cal(PhraseFolder(file));
    QVERIFY(cal.Start());
    // Taken before any add, as the reference for the checks below: the table must still equal it
    // afterwards, and a new opening must list just these items and the blank one.
    const QByteArrayList tableItems = PhraseListItems(g_phraseTable);

    QStringList list;
    cal.OpenInput([&](Input& input) {
        for (const QByteArray& text : adds) {
            input.Do("+" + text);
            // The typed text stays in the edit field after an add. For this reason Do() has to
            // clear the field before it types the next phrase.
            QCOMPARE(input.Text(), text);
        }
        list = input.List();
    });

    // Added items come after the blank item, not before it: the file A, B with "C" added is listed
    // as A, B, blank, C.
    QCOMPARE(list, Shown(tableItems + QByteArrayList{QByteArray()} + adds));
    QCOMPARE(cal.env.ReadFile(kPhraseFileName), expected);
    QCOMPARE(cal.ui.Boxes().size(), static_cast<std::size_t>(adds.size()));
    for (const ScriptedUi::Box& box : cal.ui.Boxes()) {
        QCOMPARE(box.text, AddConfirmation());
        QCOMPARE(box.caption, AddConfirmationCaption());
        QCOMPARE(box.type, MB_OK);
    }
    QCOMPARE(g_newPhraseText, adds.last());
    QCOMPARE(PhraseListItems(g_phraseTable), tableItems);
    QCOMPARE(cal.ListOfANewOpening(), Shown(tableItems + QByteArrayList{QByteArray()}));

    // The next start lists the adds after the former lines, as far as the slots reach.
    ResetPhraseState();
    LoadPhraseTable();
    // With the 120-line file the table already holds 100 items, so mid() cuts off the added "C":
    // it is in the file but finds no slot at the next start.
    QCOMPARE(PhraseListItems(g_phraseTable), (tableItems + adds).mid(0, kPhraseSlots));
}

void PhraseEditingTest::removalRewritesTheFileFromTheList_data() {
    // Each opening is a list of actions (see Input::Do); the list and the edit field are those
    // the last opening shows after its last action.
    QTest::addColumn<QByteArray>("file");
    // The outer list has one entry for each opening of the dialog, the inner one the actions done
    // in it. The openings share one run of the program, so the table is not read again between
    // them.
    QTest::addColumn<QList<QByteArrayList>>("openings");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArrayList>("list");
    QTest::addColumn<QByteArray>("editText");

    const QByteArray fullWidth = FullWidthLine();
    QTest::newRow("the chosen item goes and the blank item is selected last")
        << QByteArray("A\r\nB\r\nC\r\n") << QList<QByteArrayList>{{"#1"}}
        << QByteArray("A\r\nC\r\n") << QByteArrayList{"A", "C", ""} << QByteArray();
    // The add makes the list A, B, blank, C. Removing item 0 leaves B, blank, C, and the selection
    // goes to the last item, which is the added phrase and not the blank one.
    QTest::newRow("after an add the added item is selected last")
        << QByteArray("A\r\nB\r\n") << QList<QByteArrayList>{{"+C", "#0"}}
        << QByteArray("B\r\nC\r\n") << QByteArrayList{"B", "", "C"} << QByteArray("C");
    // The removal is confirmed although no item goes, and the file keeps its last line without a
    // line end.
    QTest::newRow("typed text that selects no item deletes none and loses no phrase")
        << QByteArray("A\r\nB") << QList<QByteArrayList>{{"=Z"}} << QByteArray("A\r\nB")
        << QByteArrayList{"A", "B", ""} << QByteArray();
    QTest::newRow("typed text equal to an item deletes none")
        << QByteArray("A\r\nB\r\n") << QList<QByteArrayList>{{"=A"}} << QByteArray("A\r\nB\r\n")
        << QByteArrayList{"A", "B", ""} << QByteArray();
    // The second opening does not list "C", yet the line must stay: what the list lacks is not to
    // be taken for removed.
    QTest::newRow("an add of one opening survives a removal in the next")
        << QByteArray("A\r\nB\r\n") << QList<QByteArrayList>{{"+C"}, {"#0"}}
        << QByteArray("B\r\nC\r\n") << QByteArrayList{"B", ""} << QByteArray();
    // The second opening lists A again, as the table still has it, so "#1" is B. Writing the file
    // from that list would bring A back; only C may remain.
    QTest::newRow("a phrase removed in one opening is not written again by the next")
        << QByteArray("A\r\nB\r\nC\r\n") << QList<QByteArrayList>{{"#0"}, {"#1"}}
        << QByteArray("C\r\n") << QByteArrayList{"A", "C", ""} << QByteArray();
    QTest::newRow("choosing the second of two equal phrases removes one copy")
        << QByteArray("A\r\nB\r\nA\r\n") << QList<QByteArrayList>{{"#2"}}
        << QByteArray("A\r\nB\r\n") << QByteArrayList{"A", "B", ""} << QByteArray();
    QTest::newRow("an empty line stays")
        << QByteArray("A\r\n\r\nB\r\n") << QList<QByteArrayList>{{"#2"}} << QByteArray("A\r\n\r\n")
        << QByteArrayList{"A", "", ""} << QByteArray();
    QTest::newRow("the lines of a 120-line file beyond the list stay")
        << Lines(1, 120) << QList<QByteArrayList>{{"#4"}} << Lines(1, 4) + Lines(6, 120)
        << LineItems(1, 4) + LineItems(6, 100) + QByteArrayList{""} << QByteArray();
    // The full-width line takes items 0 and 1, so "#2" is B. Writing the two pieces back as
    // separate items would break the line in two.
    QTest::newRow("a full-width line listed as two items stays one line")
        << fullWidth + "\r\nB\r\n"
        << QList<QByteArrayList>{{"#2"}} << fullWidth + "\r\n"
        << QByteArrayList{fullWidth.left(49), fullWidth.mid(49), ""} << QByteArray();
    QTest::newRow("an empty file stays empty")
        << QByteArray() << QList<QByteArrayList>{{"=Z"}} << QByteArray() << QByteArrayList{""}
        << QByteArray();
    // The long phrase's last four bytes are the first phrase, and its first 49 bytes a piece.
    const QByteArray meeting = mb(u8"会議");
    const QByteArray trip = mb(u8"出張");
    const QByteArray longPhrase = mb(u8"5月度営業部全体定例本社大ホール開催連絡事項確認後会議");
    // The phrase has 53 bytes, so a cut after 49 leaves just the four bytes of the first phrase.
    // The first opening adds it, the second removes item 0 and the third item 1, both from the
    // table's two phrases. A removal that compared pieces by their text could cut the end off the
    // long line.
    QTest::newRow("removing short phrases in later openings keeps a long one that ends alike")
        << meeting + "\r\n" + trip + "\r\n"
        << QList<QByteArrayList>{{"+" + longPhrase}, {"#0"}, {"#1"}} << longPhrase + "\r\n"
        << QByteArrayList{meeting, ""} << QByteArray();
}

void PhraseEditingTest::removalRewritesTheFileFromTheList() {
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArrayList>, openings);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArrayList, list);
    QFETCH(QByteArray, editText);
    Calendar cal(PhraseFolder(file));
    QVERIFY(cal.Start());

    // The list and the edit field are checked inside the script of the last opening, because its
    // widgets are there only while the dialog is open. The file is checked after the last one has
    // closed.
    for (qsizetype opening = 0; opening < openings.size(); ++opening) {
        const bool last = opening == openings.size() - 1;
        cal.OpenInput([&](Input& input) {
            for (const QByteArray& action : openings[opening]) {
                // Drops the boxes of earlier actions, so that the one box expected below belongs
                // to this action.
                cal.ui.ClearBoxes();
                input.Do(action);
                QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
                const bool add = action.startsWith('+');
                QCOMPARE(cal.ui.Boxes()[0].text, add ? AddConfirmation() : RemoveConfirmation());
                QCOMPARE(cal.ui.Boxes()[0].caption,
                         add ? AddConfirmationCaption() : RemoveConfirmationCaption());
            }
            if (last) {
                QCOMPARE(input.List(), Shown(list));
                // The last item is expected to be selected, whether it is the blank one or a
                // phrase added in this opening.
                QCOMPARE(input.Selection(), static_cast<int>(list.size() - 1));
                QCOMPARE(input.Text(), editText);
            }
        });
    }

    QCOMPARE(cal.env.ReadFile(kPhraseFileName), expected);
    // No other file may remain in the folder, such as a temporary one from the rewriting.
    QCOMPARE(cal.env.Files(), QStringList{kPhraseFileName});
}

void PhraseEditingTest::refusedInputChangesNothing_data() {
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("adding an empty text") << QByteArray("+") << NothingTyped();
    // The file of this test has two phrases, so item 2 is the blank one after them.
    QTest::newRow("removing with the blank item chosen") << QByteArray("#2") << NothingChosen();
    // Differs from "=Z" in the removal test: text that matches no item is confirmed, but an empty
    // field is refused.
    QTest::newRow("removing an empty text") << QByteArray("=") << NothingChosen();
}

void PhraseEditingTest::refusedInputChangesNothing() {
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, message);
    const QByteArray file("A\r\nB\r\n");
    Calendar cal(PhraseFolder(file));
    QVERIFY(cal.Start());
    // A copy of the run's record of the phrase file. A refused action must leave the record as it
    // was, and not just the file, since later removals rely on it.
    const PhraseFileRun record = g_phraseFileRun;

    QStringList list;
    cal.OpenInput([&](Input& input) {
        input.Do(action);
        list = input.List();
    });

    QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(cal.ui.Boxes()[0].text, message);
    QCOMPARE(cal.ui.Boxes()[0].caption, mb(u8"入力ミス"));
    QCOMPARE(list, Shown({"A", "B", ""}));
    QCOMPARE(cal.env.ReadFile(kPhraseFileName), file);
    QVERIFY(g_phraseFileRun == record);
}

void PhraseEditingTest::unwritableNameIsReportedAndKeepsTheChange_data() {
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArrayList>("list");

    // The new item stays in the open list even though its line could not be written; the table is
    // empty here, so it follows the blank item.
    QTest::newRow("an add keeps its item") << QByteArray("+C") << QByteArrayList{"", "C"};
    QTest::newRow("a removal deletes no item") << QByteArray("=Z") << QByteArrayList{""};
}

// "listbox.txt" is a directory: the start-up leaves the table empty, and neither button may
// replace the directory or say that it changed the file.
void PhraseEditingTest::unwritableNameIsReportedAndKeepsTheChange() {
    QFETCH(QByteArray, action);
    QFETCH(QByteArrayList, list);
    Calendar cal({}, LocalDate{2006, 5, 2});
    // Made after the environment but before Start(), so that start-up already finds a directory
    // under the phrase file's name.
    QVERIFY(QDir().mkdir(kPhraseFileName));
    const mode_t before = LinkMode(kPhraseFileName);
    QVERIFY(cal.Start());
    const PhraseFileRun record = g_phraseFileRun;

    QStringList shown;
    cal.OpenInput([&](Input& input) {
        input.Do(action);
        shown = input.List();
    });

    QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
    QCOMPARE(cal.ui.Boxes()[0].text, CannotOpenText());
    QCOMPARE(cal.ui.Boxes()[0].caption, AfxGetApp()->AppTitle());
    QCOMPARE(shown, Shown(list));
    // The mode includes the type bits, so this fails when a regular file has taken the directory's
    // place, even one with the same permissions.
    QCOMPARE(LinkMode(kPhraseFileName), before);
    QVERIFY(QDir(kPhraseFileName).isEmpty());
    QVERIFY(g_phraseFileRun == record);
}

// The two modes are octal permission bits. An after column equal to the former bytes also tells
// the test to expect the message that the file cannot be opened.
void PhraseEditingTest::unwritableFileStaysByteForByte_data() {
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QByteArray>("after");

    const QByteArray former("A\r\nB\r\nC");
    // In a folder with mode 0777 another user could put a new file in place of the read-only one,
    // since a rename asks for write permission on the folder and not on the file. The file's own
    // mode has to be respected all the same.
    QTest::newRow("an add to a read-only file") << QByteArray("add") << 0777 << 0444 << former;
    QTest::newRow("a removal from a read-only file")
        << QByteArray("remove") << 0777 << 0444 << former;
    // The folder refuses a new file but the file itself may be written: it is rewritten in place.
    QTest::newRow("a removal in a read-only folder rewrites the writable file")
        << QByteArray("remove") << 0555 << 0666 << QByteArray("B\r\nC");
}

// Another user runs the program on a file or in a folder that user may not write.
void PhraseEditingTest::unwritableFileStaysByteForByte() {
    QFETCH(QByteArray, operation);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QByteArray, after);
    const QString missing = MissingWrapper(AsNobody());
    if (!missing.isEmpty()) {
        // Where the means to run a program as another user are missing, the test is skipped and
        // not failed.
        QSKIP(qPrintable(missing));
    }
    TestEnvironment env;
    const QByteArray former("A\r\nB\r\nC");
    // The other user needs search permission on this folder to get into "work" below it.
    QCOMPARE(::chmod(".", 0755), 0);
    QVERIFY(QDir().mkdir("work"));
    env.WriteFile("work/" + QString(kPhraseFileName), former);
    QCOMPARE(::chmod("work/listbox.txt", static_cast<mode_t>(fileMode)), 0);
    // The folder's mode comes last: with 0555 set earlier, the phrase file could not be created in
    // it by an ordinary user.
    QCOMPARE(::chmod("work", static_cast<mode_t>(folderMode)), 0);

    // With exec the program takes the place of the shell, so the exit code is that of RunHelper().
    // The child starts in "work", where it looks for the phrase file.
    const ChildResult child =
        RunScript(AsNobody(), "exec \"$0\" --helper " + QString::fromLatin1(operation), "work");
    // Write permission is given back before the checks, as a failing check leaves the function at
    // once and a folder of mode 0555 would keep its owner from deleting the file in it.
    QCOMPARE(::chmod("work", 0755), 0);

    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, after == former ? kHelperCannotOpen : kHelperConfirmed);
    // Hidden names are listed too, so a temporary file left behind under a dot name is noticed.
    QCOMPARE(QDir("work").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{kPhraseFileName});
    QCOMPARE(env.ReadFile("work/" + QString(kPhraseFileName)), after);
    // The mask drops the type bits and keeps the permissions, which must still be 0444 or 0666 as
    // set above, also after the file has been rewritten.
    QCOMPARE(static_cast<int>(LinkMode("work/listbox.txt") & 07777), fileMode);
}

int main(int argc, char** argv) {
    // Written by hand in place of QTEST_MAIN, because the helper mode has to be recognised before
    // Qt Test sees the arguments and before a QApplication exists.
    if (argc == 3 && qstrcmp(argv[1], "--helper") == 0) {
        return RunHelper(argc, argv);
    }
    QApplication app(argc, argv);
    PhraseEditingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_phraseediting.moc"
