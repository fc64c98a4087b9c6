// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include "app/CalendarDlg.h"
#include "appearance/SideDialogs.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "platform/Startup.h"
#include "platform/WinApp.h"
#include "res/AppIcon.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/MenuReading.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"

namespace {

// The pixels alone, for comparing pictures drawn for different device pixel ratios.
QImage Argb(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The texts of the menu a right click on the widget opens, read while it is open.
QStringList RightClickMenuTexts(QWidget* widget) {
    QStringList texts;
    // Through the window, as the screen delivers it: the window turns a right click into the
    // context-menu request.
    for (const MenuEntry& entry : ReadMenu([widget] {
             QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                               widget->mapTo(widget->window(), widget->rect().center()));
         })) {
        if (entry.text != QLatin1String("-")) {
            texts << entry.text;
        }
    }
    return texts;
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void editMenusAreJapanese();
    void iconPictureForSizeAndRatio_data();
    void iconPictureForSizeAndRatio();
    void aboutIconIsSharpAtRatioTwo();
    void windowTakesEveryIconPictureAfterItsFirstPaint();
    void inputMethodCommitIsNotEnter_data();
    void inputMethodCommitIsNotEnter();
};

void DesktopTest::initTestCase() {
    PrepareApplication(*qApp);
}

// Qt's own texts (the edit fields' right-click menu) come from its Japanese translation,
// whatever the locale.
void DesktopTest::editMenusAreJapanese() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    const QStringList texts = RightClickMenuTexts(cal.dlg.GetDlgItem(IDC_MONTH_EDIT)->Widget());
    QStringList actions;
    for (const QString& text : texts) {
        actions << text.section(u'\t', 0, 0);
    }
    const QStringList japanese{QStringLiteral(u"元に戻す(&U)"), QStringLiteral(u"やり直す(&R)"),
                               QStringLiteral(u"切り取り(&T)"), QStringLiteral(u"コピー(&C)"),
                               QStringLiteral(u"貼り付け(&P)"), QStringLiteral(u"削除"),
                               QStringLiteral(u"すべてを選択")};
    QCOMPARE(actions, japanese);
}

void DesktopTest::iconPictureForSizeAndRatio_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QImage>("expected");
    const QImage small(kAppIcon16);
    const QImage large(kAppIcon32);
    const QImage large2(QStringLiteral(":/icons/okurimo-64.png"));
    QTest::newRow("16 points on a plain screen: the 16-pixel picture") << 16 << 1.0 << small;
    QTest::newRow("16 points at ratio 2: the 32-pixel picture") << 16 << 2.0 << large;
    QTest::newRow("32 points on a plain screen: the 32-pixel picture") << 32 << 1.0 << large;
    QTest::newRow("32 points at ratio 2: the 64-pixel rendering") << 32 << 2.0 << large2;
}

// Each size a window or the desktop asks for has a picture of its own pixel size, so nothing
// is blown up and blurred on a high-resolution screen.
void DesktopTest::iconPictureForSizeAndRatio() {
    QFETCH(int, points);
    QFETCH(double, ratio);
    QFETCH(QImage, expected);
    QVERIFY(!expected.isNull());
    const QPixmap pixmap =
        AfxGetApp()->LoadIcon(IDR_MAINFRAME).pixmap(QSize(points, points), ratio);
    QCOMPARE(Argb(pixmap.toImage()), Argb(expected));
}

// The About dialog draws the icon at 32 points; on this test's screen of two device pixels per
// point it is the 64-pixel picture, pixel for pixel.
void DesktopTest::aboutIconIsSharpAtRatioTwo() {
    TestEnvironment env;
    ScriptedUi ui;
    CAboutDlg about;
    about.Create();
    // The icon is the one static without a text.
    QLabel* icon = nullptr;
    for (QLabel* label : about.Window()->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            icon = label;
            break;
        }
    }
    QVERIFY(icon != nullptr);
    QVERIFY(qFuzzyCompare(about.Window()->devicePixelRatioF(), 2.0));
    const QImage window = about.Window()->grab().toImage();
    const QPoint at = icon->mapTo(about.Window(), QPoint(0, 0)) * 2;
    const QImage shown = Argb(window.copy(QRect(at, QSize(64, 64))));
    // The picture over the dialog's background, which shows at its transparent top left corner.
    QImage expected(64, 64, QImage::Format_ARGB32_Premultiplied);
    expected.fill(shown.pixelColor(0, 0));
    QPainter(&expected).drawImage(0, 0, QImage(QStringLiteral(":/icons/okurimo-64.png")));
    QCOMPARE(shown, expected);
    about.DestroyWindow();
}

void DesktopTest::inputMethodCommitIsNotEnter_data() {
    QTest::addColumn<bool>("thenEnter");
    QTest::addColumn<QByteArray>("registered");
    QTest::newRow("a conversion's Enter, its release reaching the edit, leaves the dialog open")
        << false << QByteArray();
    QTest::newRow("the next Enter registers the converted text") << true << mb(u8"歯医者");
}

// An input method takes the press of the Enter that confirms a conversion and hands the edit
// field the committed text instead; the key's release still reaches the edit field, as it does
// under IBus and Fcitx. The dialog's Enter (IDOK, register) is for a key press that reaches it.
void DesktopTest::inputMethodCommitIsNotEnter() {
    QFETCH(bool, thenEnter);
    QFETCH(QByteArray, registered);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    bool endedByCommit = true;
    cal.ui.OnNextDialog([&](CDialog& d) {
        d.Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.Window()));
        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_SCHEDULE_COMBO)->Widget());
        QVERIFY(combo != nullptr && combo->lineEdit() != nullptr);
        QLineEdit* edit = combo->lineEdit();
        edit->setFocus();
        QInputMethodEvent composing(QStringLiteral(u"はいしゃ"), {});
        QApplication::sendEvent(edit, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral(u"歯医者"));
        QApplication::sendEvent(edit, &commit);
        QTest::keyRelease(edit, Qt::Key_Return);
        QCOMPARE(d.GetDlgItemText(IDC_SCHEDULE_COMBO), mb(u8"歯医者"));
        endedByCommit = d.IsEnded();
        if (thenEnter) {
            QTest::keyClick(edit, Qt::Key_Return);
        }
    });
    ClickDayNumber(cal.dlg, kCellOfThe3rd);
    QCOMPARE(cal.ui.DialogsRun(), 1);
    QVERIFY(!endedByCommit);
    QCOMPARE(cal.dlg.Model().Text(kCellOfThe3rd), registered);
    QVERIFY(cal.ui.Boxes().empty());
}

// The window's icon reaches the desktop once the window has painted, offering the pictures a
// window icon is drawn with on this screen of two device pixels per point (16 and 32 points: 16,
// 32 and 64 pixels) and none larger, so that the renderings of 128 and 256 pixels are not
// decoded for it; asked for by size, the icon still has all five.
void DesktopTest::windowTakesEveryIconPictureAfterItsFirstPaint() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QWidget* window = cal.dlg.Window();
    QTRY_VERIFY(window->windowHandle() != nullptr &&
                !window->windowHandle()->icon().availableSizes().isEmpty());
    QCOMPARE(window->windowHandle()->icon().availableSizes(),
             QList<QSize>({QSize(32, 32), QSize(16, 16), QSize(64, 64)}));
    for (int pixels : {16, 32, 64, 128, 256}) {
        QCOMPARE(window->windowIcon().pixmap(QSize(pixels, pixels), 1.0).size(),
                 QSize(pixels, pixels));
    }
}

// The whole test runs on a screen of two device pixels per point, as a high-resolution desktop
// sets it; the pictures asked for explicitly name their ratio.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktop.moc"
