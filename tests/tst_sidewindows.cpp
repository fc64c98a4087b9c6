// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <vector>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/Text.h"
#include "platform/WinApp.h"
#include "platform/WindowGeometry.h"
#include "res/AppIcon.h"
#include "res/CalendarResource.h"
#include "res/SideDialogsResource.h"
#include "support/CalendarCells.h"
#include "support/ExpectedTexts.h"
#include "support/MenuReading.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"

namespace {

// The calendar window as start-up leaves it, on light yellow ("setini" code 3), shown on the
// offscreen screen and known to the application as its main window.
struct OpenCalendar : ShownCalendar {
    // The date is fixed at 2 May 2006, so the tests can expect that month whatever day they run
    // on.
    OpenCalendar()
        : ShownCalendar(SettingsFile("3\r\n1\r\n"), LocalDate{2006, 5, 2}, Role::MainWindow) {}

    // The text of every control with an ID, in template order.
    std::vector<QByteArray> ControlTexts() {
        // Serves as a snapshot: tests take it before and after an action and compare the two.
        // Controls without an ID are left out because GetDlgItemText finds a control by its ID.
        std::vector<QByteArray> texts;
        for (const ControlTemplate& t : dlg.Template().controls) {
            if (t.id != kNoId) {
                texts.push_back(dlg.GetDlgItemText(t.id));
            }
        }
        return texts;
    }

    // A real click at the given point of a control, delivered through the window as the mouse
    // delivers it, so that a control lying on top would take it instead.
    void ClickAt(int id, QPoint point) {
        // The point is mapped to the window and the click sent to the native window, so Qt itself
        // decides which widget receives it. The window must have been shown, or there is no window
        // handle.
        QWidget* control = dlg.GetDlgItem(id)->Widget();
        QTest::mouseClick(dlg.Window()->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(dlg.Window(), point));
    }
    void ClickFarCorner(int id) {
        // bottomRight() of a QRect is the last pixel inside it (width - 1, height - 1), so the
        // click still lands on the control.
        const QRect r = dlg.GetDlgItem(id)->Widget()->rect();
        ClickAt(id, r.bottomRight());
    }
};

const QColor kLightYellow(255, 255, 190);

// What a side window's script saw of the dialog it was given.
struct SeenDialog {
    // A script fills these in while its dialog is up. If it never runs or stops early, ended stays
    // false and the test fails.
    int templateId = 0;
    bool ended = false;
    int result = 0;
};

enum class Opener { HelpLabel, DateCheckLabel, SysCommand };
enum class Closer { Button, Enter, Escape, CloseBox };

// Both this and Rendering convert to RGB32, because QImage's comparison also takes the format into
// account and equal pictures in different formats would count as different.
QImage ClipboardImage() {
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

QImage Rendering(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Takes the text through CP932 and back, so that an expected text has the characters a decoded
// CP932 text shows.
QString ShownText(const char8_t* utf8) {
    return FromCp932(mb(utf8));
}

}  // namespace

// Needed for the enums to be columns of a test table and to be fetched by type. The macro
// specialises a Qt template and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Closer)

class SideWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void screenCopyPutsTheWindowsPictureOnTheClipboard_data();
    void screenCopyPutsTheWindowsPictureOnTheClipboard();
    void secondScreenCopyReplacesTheFirst();
    void sideWindowOpensAndClosesLeavingTheCalendarAsItWas_data();
    void sideWindowOpensAndClosesLeavingTheCalendarAsItWas();
    void versionLabelShowsTheVersionMessage();
    void windowMenuItemOpensAboutDialog();
    void windowMenuListsItsGroupsInOrder();
    void systemCommandsOutsideTheAboutItemKeepTheirWork_data();
    void systemCommandsOutsideTheAboutItemKeepTheirWork();
    void dateCheckOpensAtTodaysMonthAndBrowses();
    void aboutDialogShowsTheProgramsIcon();
};

void SideWindowsTest::screenCopyPutsTheWindowsPictureOnTheClipboard_data() {
    // Each row names a pixel by a control and an offset from its top left corner, or from its
    // bottom right one when fromFarCorner is set.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("fromFarCorner");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QColor>("color");
    QTest::newRow("background inside the empty first cell")
        << IDC_MONTH_GRID << false << QPoint(20, 20) << kLightYellow;
    QTest::newRow("background inside the Sunday header")
        << IDC_SUNDAY_HEADER << false << QPoint(3, 3) << kLightYellow;
    // Ten pixels left of the bottom right corner, on the control's last row, where the border is
    // drawn.
    QTest::newRow("black lower border of the Sunday header")
        << IDC_SUNDAY_HEADER << true << QPoint(-10, 0) << QColor(Qt::black);
}

void SideWindowsTest::screenCopyPutsTheWindowsPictureOnTheClipboard() {
    QFETCH(int, id);
    QFETCH(bool, fromFarCorner);
    QFETCH(QPoint, offset);
    QFETCH(QColor, color);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // Puts a text on the clipboard first, so that hasText() being false below shows the copy
    // replaced what was held instead of adding to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    Click(cal.dlg, IDC_SCREEN_COPY_BUTTON);

    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QVERIFY(held->hasImage());
    QVERIFY(!held->hasText());
    const QImage picture = ClipboardImage();
    // The picture covers the whole window, so window coordinates can be used directly as pixel
    // positions further down.
    QCOMPARE(picture.size(), cal.dlg.Window()->size());
    // Offered as PNG too, the same picture pixel for pixel.
    QVERIFY(held->hasFormat(QStringLiteral("image/png")));
    // PNG loses nothing, so after decoding and the same conversion every pixel must agree.
    QCOMPARE(QImage::fromData(held->data(QStringLiteral("image/png")), "PNG")
                 .convertToFormat(QImage::Format_RGB32),
             picture);
    QWidget* control = cal.dlg.GetDlgItem(id)->Widget();
    const QPoint base = fromFarCorner ? control->rect().bottomRight() : QPoint(0, 0);
    // The offset is applied within the control and the sum is then mapped to the window, so the
    // row holds wherever the template places the control.
    const QPoint at = control->mapTo(cal.dlg.Window(), base + offset);
    QCOMPARE(picture.pixelColor(at), color);

    // One message box is expected, and its text, caption and type are checked as well, since they
    // tell the user what to do next.
    QCOMPARE(cal.ui.Boxes().size(), std::size_t(1));
    QCOMPARE(cal.ui.Boxes()[0].text,
             mb(u8"転送完了しました。ワード、エクセル等で\n\n貼り付けてから印刷して下さい。"));
    QCOMPARE(cal.ui.Boxes()[0].caption, mb(u8"転送完了"));
    QCOMPARE(cal.ui.Boxes()[0].type, MB_OK);
}

void SideWindowsTest::secondScreenCopyReplacesTheFirst() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    QWidget* copyButton = cal.dlg.GetDlgItem(IDC_SCREEN_COPY_BUTTON)->Widget();
    QTest::mouseClick(copyButton, Qt::LeftButton);
    const QImage first = ClipboardImage();

    // Changes a cell between the two copies. Without this the pictures would be equal and the test
    // could not tell a second copy from the first one still lying there.
    cal.dlg.Model().SetText(0, mb(u8"会議　１０時"));
    QTest::mouseClick(copyButton, Qt::LeftButton);
    const QImage second = ClipboardImage();
    QVERIFY(second != first);
    // Compares with the window drawn afresh, so the new picture must hold the changed cell and
    // everything else as it now stands.
    QCOMPARE(second, Rendering(cal.dlg.Window()));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());

    QCOMPARE(cal.ui.Boxes().size(), std::size_t(2));
    QCOMPARE(cal.ui.Boxes()[1].caption, mb(u8"転送完了"));
    // The second copy gives its own message, the same as the first, so there are two boxes in all.
    QCOMPARE(cal.ui.Boxes()[1].text, cal.ui.Boxes()[0].text);
}

void SideWindowsTest::sideWindowOpensAndClosesLeavingTheCalendarAsItWas_data() {
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<UINT>("command");
    QTest::addColumn<int>("templateId");
    QTest::addColumn<Closer>("closer");
    QTest::addColumn<int>("result");
    struct Open {
        const char* name;
        Opener opener;
        UINT command;
        int templateId;
    };
    // The labels need no command, so theirs is 0. Commands 16, 17 and 31 are 0x10, 0x11 and 0x1F:
    // they differ only in the low four bits, which Windows keeps for itself in system commands, so
    // all three mean the About item.
    const Open opens[] = {
        {"help label", Opener::HelpLabel, 0, IDD_HELP},
        {"far corner of the date-check label", Opener::DateCheckLabel, 0, IDD_DATE_CHECK},
        {"command 16", Opener::SysCommand, 16, IDD_ABOUT},
        {"command 17", Opener::SysCommand, 17, IDD_ABOUT},
        {"command 31", Opener::SysCommand, 31, IDD_ABOUT},
    };
    struct Close {
        const char* name;
        Closer closer;
        int result;
    };
    // The button and Enter confirm with IDOK, while Esc and the close box cancel. The result is
    // therefore enough to tell the two kinds of closing apart.
    const Close closes[] = {
        {"its button", Closer::Button, IDOK},
        {"Enter", Closer::Enter, IDOK},
        {"Esc", Closer::Escape, IDCANCEL},
        {"the close box", Closer::CloseBox, IDCANCEL},
    };
    // Crosses every way to open with every way to close, 5 × 4 = 20 rows, so a dialog that
    // mishandles one key is named by its row.
    for (const Open& o : opens) {
        for (const Close& c : closes) {
            QTest::addRow("%s, closed by %s", o.name, c.name)
                << o.opener << o.command << o.templateId << c.closer << c.result;
        }
    }
}

void SideWindowsTest::sideWindowOpensAndClosesLeavingTheCalendarAsItWas() {
    QFETCH(Opener, opener);
    QFETCH(UINT, command);
    QFETCH(int, templateId);
    QFETCH(Closer, closer);
    QFETCH(int, result);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    const std::vector<QByteArray> before = cal.ControlTexts();
    SeenDialog seen;
    // The script is handed over before the window is opened, because it has to be in place when
    // the dialog runs. It closes the dialog itself and notes what became of it.
    cal.ui.OnNextDialog([&seen, closer](CDialog& d) {
        seen.templateId = d.Template().id;
        d.Window()->show();
        // Within the lambda a failed QVERIFY leaves only the lambda. The failure is recorded and
        // the test goes on with the defaults in seen.
        QVERIFY(QTest::qWaitForWindowExposed(d.Window()));
        switch (closer) {
            case Closer::Button:
                Click(d, IDOK);
                break;
            case Closer::Enter:
                QTest::keyClick(d.Window(), Qt::Key_Return);
                break;
            case Closer::Escape:
                QTest::keyClick(d.Window(), Qt::Key_Escape);
                break;
            case Closer::CloseBox:
                d.Window()->close();
                break;
        }
        // Read while the dialog still exists, directly after the key or click that should have
        // ended it.
        seen.ended = d.IsEnded();
        seen.result = d.Result();
    });

    switch (opener) {
        case Opener::HelpLabel:
            cal.ClickAt(IDC_HELP_LABEL, QPoint(2, 2));
            break;
        case Opener::DateCheckLabel:
            // Clicks the label's last pixel, which shows that its whole area reacts and that no
            // neighbour covers the corner.
            cal.ClickFarCorner(IDC_DATE_CHECK_LABEL);
            break;
        case Opener::SysCommand:
            cal.dlg.SendSysCommand(command);
            break;
    }

    // Exactly one dialog: a click that opened two, or none, fails here before the details are
    // compared.
    QCOMPARE(cal.ui.DialogsRun(), 1);
    QCOMPARE(seen.templateId, templateId);
    QVERIFY(seen.ended);
    QCOMPARE(seen.result, result);
    QVERIFY(cal.ui.Boxes().empty());
    // Closing the side window must end that dialog only. Enter and Esc in particular must not
    // reach the calendar behind it.
    QVERIFY(!cal.dlg.IsEnded());
    QCOMPARE(cal.ControlTexts(), before);
    // The texts being equal is not enough: a flag left set would bring up the question about
    // unsaved texts on closing.
    QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, 0);
}

void SideWindowsTest::versionLabelShowsTheVersionMessage() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    const std::vector<QByteArray> before = cal.ControlTexts();
    // The far corner again, so the whole label must react. The version is told in a message box
    // and not in a dialog of its own, hence the check for no dialogs run.
    cal.ClickFarCorner(IDC_VERSION_LABEL);
    QCOMPARE(cal.ui.Boxes().size(), std::size_t(1));
    QCOMPARE(cal.ui.Boxes()[0].text,
             mb(u8"Ver 7.01  2006/5      Okurimo developers\n\n README.md "));
    QCOMPARE(cal.ui.Boxes()[0].caption, QByteArray("Ver7.01"));
    QCOMPARE(cal.ui.Boxes()[0].type, MB_OK);
    QCOMPARE(cal.ui.DialogsRun(), 0);
    QCOMPARE(cal.ControlTexts(), before);
}

void SideWindowsTest::windowMenuItemOpensAboutDialog() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // The menu is opened with Alt+Space and read by keyboard, so the window has to be active
    // before the key is sent.
    QApplication::setActiveWindow(cal.dlg.Window());
    QVERIFY(QTest::qWaitForWindowActive(cal.dlg.Window()));
    int opened = 0;
    // Only the template's number is kept; 0 remains if the item opened nothing.
    cal.ui.OnNextDialog([&opened](CDialog& d) { opened = d.Template().id; });
    // The item is chosen by its mnemonic once the menu is up.
    const QStringList items = MenuTexts(ReadMenu(
        [&cal] { QTest::keyClick(cal.dlg.Window(), Qt::Key_Space, Qt::AltModifier); }, Qt::Key_A));
    // The About item follows the window's own items after a separator; the features' items
    // come after it.
    const qsizetype about = items.indexOf(ShownText(u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    // indexOf gives -1 when the item is missing. Asking for at least 1 covers that and also makes
    // about - 1 a valid index for the next line; the message lists what the menu held.
    QVERIFY2(about >= 1, qPrintable(items.join(QLatin1Char('|'))));
    QCOMPARE(items.at(about - 1), QStringLiteral("-"));
    // value() gives an empty text past the end of the list, so a missing follower fails the
    // comparison where at() would assert.
    QCOMPARE(items.value(about + 1), QStringLiteral("-"));
    QCOMPARE(opened, IDD_ABOUT);
}

// The window's commands, the About item after a separator, then after a separator of their own
// the items for the labels and the marks of the days (holidays, era, 六曜), and after another those
// that work on the month files.
void SideWindowsTest::windowMenuListsItsGroupsInOrder() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    QApplication::setActiveWindow(cal.dlg.Window());
    QVERIFY(QTest::qWaitForWindowActive(cal.dlg.Window()));
    // No key is given here, so the menu is only read and no item is chosen.
    const QStringList items = MenuTexts(
        ReadMenu([&cal] { QTest::keyClick(cal.dlg.Window(), Qt::Key_Space, Qt::AltModifier); }));
    QStringList expected;
    // Mnemonics and the shortcut after the TAB are part of the texts, so a changed letter fails as
    // well. "-" stands for a separator.
    for (const char8_t* text : {u8"移動(&M)",
                                u8"最小化(&N)",
                                u8"-",
                                u8"閉じる(&C)\tAlt+F4",
                                u8"-",
                                u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)...",
                                u8"-",
                                u8"設定(&O)...",
                                u8"ＨＥＬＰ(&L)...",
                                u8"バージョン情報(&V)...",
                                u8"日付の確認(&K)...",
                                u8"祝日を表示する(&H)",
                                u8"和暦を表示する(&W)",
                                u8"六曜を表示する(&R)",
                                u8"-",
                                u8"予定の検索(&S)...",
                                u8"印刷(&P)...",
                                u8"PDF に保存(&F)...",
                                u8"iCalendar 形式で書き出す(&E)...",
                                u8"CalDAV と同期(&Y)..."}) {
        expected << ShownText(text);
    }
    // The whole list is compared, so an item added, dropped or moved shows up here and the
    // expected list has to change with the menu.
    QCOMPARE(items, expected);
    // The About item keeps its command, 16.
    QCOMPARE(cal.dlg.GetSystemMenu(FALSE)->IdOf(mb(u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)...")), UINT(16));
}

void SideWindowsTest::systemCommandsOutsideTheAboutItemKeepTheirWork_data() {
    QTest::addColumn<UINT>("command");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<int>("boxes");
    QTest::newRow("minimise") << SC_MINIMIZE << false << true << false << 0;
    QTest::newRow("close with nothing unsaved ends the window")
        << SC_CLOSE << false << false << true << 0;
    // An unsaved text turns the close command into a question. The box is answered with No, so the
    // window must neither end nor be minimised.
    QTest::newRow("close with unsaved texts asks first, No keeps the window")
        << SC_CLOSE << true << false << false << 1;
    // 15 is 0x0F, and without its low four bits it is 0, not the 0x10 of the About item. It is the
    // neighbour just below the range that opens the dialog.
    QTest::newRow("command 15 is below the item") << UINT(15) << false << false << false << 0;
    QTest::newRow("a command of no item, above every item")
        << UINT(0x0FF0) << false << false << false << 0;
}

void SideWindowsTest::systemCommandsOutsideTheAboutItemKeepTheirWork() {
    QFETCH(UINT, command);
    QFETCH(bool, unsaved);
    QFETCH(bool, minimised);
    QFETCH(bool, ended);
    QFETCH(int, boxes);
    OpenCalendar cal;
    QVERIFY(cal.Start());
    if (unsaved) {
        // Sets the flag directly in place of typing a text, as the flag is what the close command
        // is tested against here.
        cal.dlg.Model().Tracking().scheduleModified = kFlagSet;
    }
    cal.dlg.SendSysCommand(command);
    // Holds for each row: none of these commands may open the About dialog or any other.
    QCOMPARE(cal.ui.DialogsRun(), 0);
    QCOMPARE(cal.dlg.IsEnded(), ended);
    QCOMPARE(static_cast<int>(cal.ui.Boxes().size()), boxes);
    if (boxes > 0) {
        QCOMPARE(cal.ui.Boxes()[0].caption, CloseQuestionCaption());
    }
    if (minimised) {
        // The minimised state may arrive only after events have been processed, so this check is
        // repeated until it holds or the time is up.
        QTRY_VERIFY(cal.dlg.Window()->isMinimized());
    } else if (!ended) {
        // Asked only of a window that has not ended.
        QVERIFY(!cal.dlg.Window()->isMinimized());
    }
}

void SideWindowsTest::dateCheckOpensAtTodaysMonthAndBrowses() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    // Moves the calendar to August 2010 first. A date check that took its month from the calendar
    // would then show 2010/8 and not today's 2006/5.
    cal.dlg.SetDlgItemText(IDC_MONTH_EDIT, "8");
    cal.dlg.SetDlgItemText(IDC_YEAR_EDIT, "2010");
    Click(cal.dlg, IDC_CONFIRM_BUTTON);
    QCOMPARE(cal.dlg.ShownMonth(), 8);

    // The defaults differ from the values expected below (Monday against Sunday, week numbers
    // against none, C against Japanese), so a property the script never read cannot pass.
    struct Shown {
        int year = 0;
        int month = 0;
        int afterNext = 0;
        Qt::DayOfWeek firstDay = Qt::Monday;
        QCalendarWidget::VerticalHeaderFormat weekNumbers = QCalendarWidget::ISOWeekNumbers;
        QLocale::Language language = QLocale::C;
    } shown;
    cal.ui.OnNextDialog([&shown](CDialog& d) {
        d.Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.Window()));
        // qobject_cast gives null if the control is some other widget, and the check after it
        // stops the script before the pointer is used.
        auto* calendar = qobject_cast<QCalendarWidget*>(d.GetDlgItem(IDC_MONTH_CALENDAR)->Widget());
        QVERIFY(calendar != nullptr);
        shown.year = calendar->yearShown();
        shown.month = calendar->monthShown();
        shown.firstDay = calendar->firstDayOfWeek();
        shown.weekNumbers = calendar->verticalHeaderFormat();
        shown.language = calendar->locale().language();
        // The name is the one Qt itself gives the forward button inside QCalendarWidget. Pressing
        // the real button shows that the user can browse, from 5 to 6.
        auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
        QVERIFY(next != nullptr);
        QTest::mouseClick(next, Qt::LeftButton);
        shown.afterNext = calendar->monthShown();
    });
    cal.ClickFarCorner(IDC_DATE_CHECK_LABEL);
    QCOMPARE(shown.year, 2006);
    QCOMPARE(shown.month, 5);
    QCOMPARE(shown.afterNext, 6);
    QCOMPARE(shown.firstDay, Qt::Sunday);
    QCOMPARE(shown.weekNumbers, QCalendarWidget::NoVerticalHeader);
    QCOMPARE(shown.language, QLocale::Japanese);
}

void SideWindowsTest::aboutDialogShowsTheProgramsIcon() {
    OpenCalendar cal;
    QVERIFY(cal.Start());
    QImage drawn;
    cal.ui.OnNextDialog([&drawn](CDialog& d) {
        d.Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.Window()));
        // The icon static is the template's first control and has no ID: find it by its place.
        const ControlTemplate& t = d.Template().controls.front();
        // The template gives places in dialog units, whose size in pixels depends on the font, so
        // the dialog's own font has to be used for the rectangle to match the widget's geometry.
        const QRect place = DialogUnits(d.Window()->font()).Rect(t.x, t.y, t.width, t.height);
        QWidget* iconStatic = nullptr;
        for (QWidget* child : d.Window()->findChildren<QWidget*>()) {
            if (child->geometry() == place) {
                iconStatic = child;
            }
        }
        QVERIFY(iconStatic != nullptr);
        // The picture is taken inside the script, while the dialog is shown, and kept for the
        // comparison after it has closed.
        drawn = Rendering(iconStatic);
    });
    cal.dlg.SendSysCommand(16);
    const QImage icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME).pixmap(32, 32).toImage();
    QVERIFY(!drawn.isNull());
    int compared = 0;
    // The static and the icon may differ in size, so only the area both have is compared and no
    // pixel outside either image is read.
    for (int y = 0; y < std::min(drawn.height(), icon.height()); ++y) {
        for (int x = 0; x < std::min(drawn.width(), icon.width()); ++x) {
            // Only fully opaque pixels are compared, since a translucent one is blended with the
            // dialog's background and has a different colour there.
            if (qAlpha(icon.pixel(x, y)) == 255) {
                QCOMPARE(drawn.pixelColor(x, y), icon.pixelColor(x, y));
                ++compared;
            }
        }
    }
    // Guards against passing on nothing: if the static were tiny or the icon empty, the loop would
    // compare few pixels or none. A 32 × 32 icon has 1024.
    QVERIFY(compared > 100);
}

// These tests show widgets and need a QApplication, which QTEST_MAIN creates when the widgets
// module is in use; the guiless main would not do.
QTEST_MAIN(SideWindowsTest)
#include "tst_sidewindows.moc"
