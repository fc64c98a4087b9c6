// SPDX-License-Identifier: MIT
// The grid's focus mark as a keyboard user sees it: wide enough, standing out from every
// background and today's colour at every scale, and the marked day's holiday name shown at it.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include "app/CalendarDlg.h"
#include "core/ColorSettings.h"
#include "core/ContrastRatio.h"
#include "res/CalendarResource.h"
#include "support/ShownWindow.h"

namespace {

constexpr const char16_t* kColorNames[2][kColorCodes] = {
    {u"白色", u"薄緑色", u"薄黄色", u"灰色", u"薄桃色"},
    {u"桃色", u"水色", u"灰色", u"黒色", u"白色"},
};

// The calendar of May 2006 with the settings, active so that the grid can hold the focus.
struct MarkedCalendar : ShownCalendar {
    MarkedCalendar(const QByteArray& settings, LocalDate today)
        : ShownCalendar(SettingsFile(settings), today, Role::MainWindow) {}
    [[nodiscard]] bool Active() {
        if (!Start()) {
            return false;
        }
        QApplication::setActiveWindow(dlg.Window());
        return QTest::qWaitForWindowActive(dlg.Window());
    }
};

RgbColor ToRgb(QRgb pixel) {
    return RgbColor{qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// How many pixels from the start, stepping by the step, have the start's colour.
int RunLength(const QImage& image, QPoint at, QPoint step) {
    const QRgb color = image.pixel(at);
    int length = 0;
    while (image.rect().contains(at) && image.pixel(at) == color) {
        ++length;
        at += step;
    }
    return length;
}

}  // namespace

class FocusMarkTest : public QObject {
    Q_OBJECT

  private slots:
    void theMarkStandsOut_data();
    void theMarkStandsOut();
    void theMarkedHolidayIsNamed_data();
    void theMarkedHolidayIsNamed();
};

void FocusMarkTest::theMarkStandsOut_data() {
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= 2; ++scale) {
        for (int background = 1; background <= kColorCodes; ++background) {
            for (int today = 1; today <= kColorCodes; ++today) {
                const QString name = QStringLiteral("on %1, today %2, at %3x")
                                         .arg(QString::fromUtf16(kColorNames[0][background - 1]),
                                              QString::fromUtf16(kColorNames[1][today - 1]))
                                         .arg(scale);
                QTest::newRow(name.toUtf8().constData()) << background << today << scale;
            }
        }
    }
}

// Rendered at the scale with the mark on today (the 2nd, in cell 2): the band under and right of
// the day number is the mark; the day number's right end is the background; today's number
// shows in today's colour. The mark is 2 device-independent pixels wide and has at least 3 : 1
// against both colours.
void FocusMarkTest::theMarkStandsOut() {
    QFETCH(int, background);
    QFETCH(int, today);
    QFETCH(int, scale);
    MarkedCalendar cal(QByteArray::number(background) + "\r\n" + QByteArray::number(today) + "\r\n",
                       LocalDate{2006, 5, 2});
    QVERIFY(cal.Active());
    MonthGridControl& grid = cal.dlg.Grid();
    grid.MarkCell(2);
    QCOMPARE(grid.MarkedCell(), 2);
    QImage picture(grid.size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::gray);
    grid.render(&picture);

    const QRect number = grid.DayNumberRect(2);
    const QPoint below((number.center().x()) * scale, (number.bottom() + 1) * scale);
    const QPoint right((number.right() + 1) * scale, number.center().y() * scale);
    QVERIFY(RunLength(picture, below, QPoint(0, 1)) >= 2 * scale);
    QVERIFY(RunLength(picture, right, QPoint(1, 0)) >= 2 * scale);
    const RgbColor mark = ToRgb(picture.pixel(below));
    QCOMPARE(picture.pixel(right), picture.pixel(below));

    const RgbColor shownBackground =
        ToRgb(picture.pixel((number.right() - 2) * scale, number.center().y() * scale));
    const RgbColor todays = kTodayPalette[static_cast<std::size_t>(today - 1)];
    bool todayShown = false;
    for (int y = number.top() * scale; y <= number.bottom() * scale; ++y) {
        for (int x = number.left() * scale; x < number.center().x() * scale; ++x) {
            const RgbColor pixel = ToRgb(picture.pixel(x, y));
            todayShown |= pixel.r == todays.r && pixel.g == todays.g && pixel.b == todays.b;
        }
    }
    QVERIFY(todayShown);
    const double againstBackground = ContrastRatio(mark, shownBackground);
    const double againstToday = ContrastRatio(mark, todays);
    QVERIFY2(againstBackground >= 3.0, qPrintable(QString::number(againstBackground)));
    QVERIFY2(againstToday >= 3.0, qPrintable(QString::number(againstToday)));
}

void FocusMarkTest::theMarkedHolidayIsNamed_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("shown");
    QTest::newRow("marking on: 3 May names its holiday")
        << QByteArray("1\r\n1\r\n1\r\n") << 3 << QStringLiteral(u"憲法記念日");
    QTest::newRow("marking on: 2 May is no holiday")
        << QByteArray("1\r\n1\r\n1\r\n") << 2 << QString();
    QTest::newRow("marking off: 3 May shows nothing") << QByteArray("1\r\n1\r\n") << 3 << QString();
}

// The tooltip stands at the mark while it is on a holiday, with no pointer over the grid, and
// goes when the mark leaves the grid.
void FocusMarkTest::theMarkedHolidayIsNamed() {
    QFETCH(QByteArray, settings);
    QFETCH(int, cell);
    QFETCH(QString, shown);
    MarkedCalendar cal(settings, LocalDate{2006, 5, 2});
    QVERIFY(cal.Active());
    MonthGridControl& grid = cal.dlg.Grid();
    grid.MarkCell(cell);
    if (shown.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), shown);
    cal.dlg.GetDlgItem(IDC_CONFIRM_BUTTON)->SetFocus();
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(FocusMarkTest)
#include "tst_focusmark.moc"
