// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include "appearance/AppearanceWindow.h"
#include "appearance/CalendarAppearance.h"
#include "appearance/ColorSettingsDlg.h"
#include "appearance/SideDialogs.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "platform/DialogTemplate.h"
#include "res/CalendarResource.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// The calendar window's appearance against a window of its own: May 2006 shown (cell k holds
// day k, cell 0 is a Sunday), today the 2nd, colours from a "setini" of light green and light
// blue, a picture of the window as the test sets it and a record of the messages.

namespace {

constexpr COLORREF kLightGreen = RGB(237, 250, 240);
constexpr COLORREF kLightBlue = RGB(0, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Put into the device context beforehand and different from the colours above: finding it
// afterwards shows that the text colour was left alone.
constexpr COLORREF kUnset = RGB(1, 2, 3);

// Plays the real window's part for CalendarAppearance, which asks it for the month, the date and
// the picture and hands its messages to Tell. Tell keeps the text and answers IDOK, so no message
// box reaches ScriptedUi.
class FakeWindow : public AppearanceWindow {
  public:
    FakeWindow() { model.ShowMonth(2006, 5); }

    MonthModel model;
    CBitmap picture;
    QByteArrayList told;

    // Returned by reference, so a ShowMonth a test calls on the model counts at the appearance's
    // next question.
    const MonthModel& ShownMonthModel() const override { return model; }
    LocalDate TodayDate() const override { return LocalDate{2006, 5, 2}; }
    CBitmap WindowPicture() const override { return picture; }
    int Tell(const QByteArray& text, const QByteArray&, UINT) override {
        told += text;
        return IDOK;
    }
};

// The window and its appearance with the colours loaded.
struct Shown {
    Shown() {
        // Written before LoadColors, which takes the colours from the file in the current folder;
        // by then env has made the temporary folder current.
        env.WriteFile(QStringLiteral("setini"), "2\r\n2\r\n");
        appearance.LoadColors();
    }

    // The order of the members matters: env comes first, so the program state is reset before
    // anything else is built and again after all else is gone. The window has to stand before the
    // appearance that is constructed with it.
    TestEnvironment env;
    ScriptedUi ui;
    FakeWindow window;
    CalendarAppearance appearance{window};
};

enum class SideWindow { Settings, Help, DateCheck };

}  // namespace

// QTest keeps column values as QVariant, so the enum needs a meta type for addColumn and QFETCH.
// The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SideWindow)

class AppearanceWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void cellColorsFollowTheMonthAndToday_data();
    void cellColorsFollowTheMonthAndToday();
    void colorRequestsGetTheBackgroundAndTheHeadersColours_data();
    void colorRequestsGetTheBackgroundAndTheHeadersColours();
    void screenCopyPutsThePictureOnTheClipboard();
    void screenCopyOfNoPictureSaysNothing();
    void labelsOpenTheirSideWindows_data();
    void labelsOpenTheirSideWindows();
    void versionIsToldInAMessage();
};

void AppearanceWindowTest::cellColorsFollowTheMonthAndToday_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("cell");
    QTest::addColumn<COLORREF>("dayNumber");
    QTest::newRow("today's number in today's month") << 5 << 2 << kLightBlue;
    // June 2006 starts in cell 4, so cell 2 is blank there and today is not in view: the number's
    // colour falls back to the system's text colour.
    QTest::newRow("the same cell in June") << 6 << 2 << GetSysColorWindowText();
    // Cell 7 is Sunday the 7th and cell 6 Saturday the 6th, both away from today, whose own colour
    // would take the place of the weekday's.
    QTest::newRow("a Sunday") << 5 << 7 << kRed;
    QTest::newRow("a Saturday") << 5 << 6 << kBlue;
}

void AppearanceWindowTest::cellColorsFollowTheMonthAndToday() {
    QFETCH(int, month);
    QFETCH(int, cell);
    QFETCH(COLORREF, dayNumber);
    Shown s;
    s.window.model.ShowMonth(2006, month);

    const GridCellColors colors = s.appearance.CellColors(cell);

    // The background and the text colour are the same in each row: today and the weekend show in
    // the day number alone.
    QCOMPARE(colors.background, kLightGreen);
    QCOMPARE(colors.dayNumber, dayNumber);
    QCOMPARE(colors.text, GetSysColorWindowText());
}

void AppearanceWindowTest::colorRequestsGetTheBackgroundAndTheHeadersColours_data() {
    QTest::addColumn<UINT>("ctlType");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("background");
    QTest::addColumn<COLORREF>("text");
    QTest::addColumn<int>("bkMode");
    // kUnset and OPAQUE are what the device context holds before the call, so rows that expect
    // them check that nothing was set.
    QTest::newRow("the window") << CTLCOLOR_DLG << kNoId << true << kUnset << OPAQUE;
    QTest::newRow("an edit keeps the base brush")
        << CTLCOLOR_EDIT << IDC_MONTH_EDIT << false << kUnset << OPAQUE;
    // Labels are drawn transparently, so that the background brush shows behind their letters
    // instead of a box in the context's own colour.
    QTest::newRow("the Sunday header")
        << CTLCOLOR_STATIC << IDC_SUNDAY_HEADER << true << kRed << TRANSPARENT;
    QTest::newRow("the Saturday header")
        << CTLCOLOR_STATIC << IDC_SATURDAY_HEADER << true << kBlue << TRANSPARENT;
    QTest::newRow("another label keeps its text colour")
        << CTLCOLOR_STATIC << IDC_TODAY_BANNER << true << kUnset << TRANSPARENT;
}

void AppearanceWindowTest::colorRequestsGetTheBackgroundAndTheHeadersColours() {
    QFETCH(UINT, ctlType);
    QFETCH(int, id);
    QFETCH(bool, background);
    QFETCH(COLORREF, text);
    QFETCH(int, bkMode);
    Shown s;
    CBrush base;
    // A colour unlike the light green background, so the brush passed in and the appearance's own
    // can be told apart.
    base.CreateSolidBrush(RGB(9, 9, 9));
    CDC dc;
    dc.SetTextColor(kUnset);

    const HBRUSH brush = s.appearance.CtlColor(dc, id, ctlType, &base);

    if (background) {
        QCOMPARE(brush->Color(), kLightGreen);
    } else {
        // Compared by address: an edit has to get back the very brush that was passed in. The
        // background brush is not known to the test, so that one is compared by colour.
        QCOMPARE(brush, &base);
    }
    QCOMPARE(dc.GetTextColor(), text);
    QCOMPARE(dc.GetBkMode(), bkMode);
}

// The clipboard holds the picture alone afterwards, and the user is told where it went.
void AppearanceWindowTest::screenCopyPutsThePictureOnTheClipboard() {
    Shown s;
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    s.window.picture = CBitmap(image);
    // Text is put there first, so that its absence afterwards shows that the copy replaced the
    // contents and did not add to them.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    s.appearance.CopyScreen();

    // The clipboard may give the image back in another pixel format, so it is converted before the
    // comparison.
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());
    QCOMPARE(s.window.told,
             QByteArrayList{mb(u8"転送完了しました。ワード、エクセル等で\n\n貼り付けてから印刷して"
                               u8"下さい。")});
}

void AppearanceWindowTest::screenCopyOfNoPictureSaysNothing() {
    Shown s;
    // The window's picture stays as constructed, without an image. The old text must survive, so
    // the clipboard may not be cleared before the picture is known to exist.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    s.appearance.CopyScreen();
    QVERIFY(s.window.told.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
}

void AppearanceWindowTest::labelsOpenTheirSideWindows_data() {
    QTest::addColumn<SideWindow>("label");
    QTest::newRow("設定 opens the colour settings") << SideWindow::Settings;
    QTest::newRow("ＨＥＬＰ opens the help") << SideWindow::Help;
    QTest::newRow("the invisible label opens the date check") << SideWindow::DateCheck;
}

void AppearanceWindowTest::labelsOpenTheirSideWindows() {
    QFETCH(SideWindow, label);
    Shown s;
    bool rightKind = false;
    // Queued before the window is opened, because the modal run takes its script at once. The type
    // tells which dialog came; the script leaves it open, and RunModal cancels it.
    s.ui.OnNextDialog([&](CDialog& d) {
        switch (label) {
            case SideWindow::Settings:
                rightKind = dynamic_cast<CColorSettingsDlg*>(&d) != nullptr;
                break;
            case SideWindow::Help:
                rightKind = dynamic_cast<CHelpDlg*>(&d) != nullptr;
                break;
            case SideWindow::DateCheck:
                rightKind = dynamic_cast<CDateCheckDlg*>(&d) != nullptr;
                break;
        }
    });

    switch (label) {
        case SideWindow::Settings:
            s.appearance.OpenSettings();
            break;
        case SideWindow::Help:
            s.appearance.OpenHelp();
            break;
        case SideWindow::DateCheck:
            s.appearance.OpenDateCheck();
            break;
    }

    // Exactly one run: no dialog at all and a second one behind the first both fail.
    QCOMPARE(s.ui.DialogsRun(), 1);
    QVERIFY(rightKind);
    QVERIFY(s.window.told.isEmpty());
}

void AppearanceWindowTest::versionIsToldInAMessage() {
    Shown s;
    s.appearance.ShowVersion();
    QCOMPARE(s.window.told,
             QByteArrayList{mb(u8"Ver 7.01  2006/5      Okurimo developers\n\n README.md ")});
    // The version goes through the window's Tell and not through a dialog of its own.
    QCOMPARE(s.ui.DialogsRun(), 0);
}

QTEST_MAIN(AppearanceWindowTest)
#include "tst_appearancewindow.moc"
