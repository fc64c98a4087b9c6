// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "app/CalendarDlg.h"
#include "core/Text.h"
#include "platform/WindowGeometry.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/ShownWindow.h"

// The month grid as one control: where a click lands, the holiday names it shows on the day
// numbers, and how it draws a cell's text.

namespace {

enum class Part { DayNumber, Text, FrameEdge, NoCell };

// The point of the part in the grid; NoCell is where a 38th cell would be, under no control.
QPoint PointOf(CCalendarDlg& dlg, Part part, int cell) {
    MonthGridControl& grid = dlg.Grid();
    switch (part) {
        case Part::DayNumber:
            return grid.DayNumberRect(cell).center();
        case Part::Text:
            return grid.TextRect(cell).center();
        case Part::FrameEdge:
            return QPoint(grid.FrameRect(cell).center().x(), grid.FrameRect(cell).bottom());
        case Part::NoCell:
            break;
    }
    const QRect beside = grid.FrameRect(36);
    return QPoint(beside.right() + beside.width() / 4, beside.center().y() + beside.height() / 4);
}

// The cell's text as drawn, alone on the window's background.
QImage TextPicture(CCalendarDlg& dlg, int cell, const QByteArray& text) {
    dlg.Model().SetText(cell, text);
    const QImage window = dlg.Window()->grab().toImage();
    const QRect r = dlg.Grid().TextRect(cell);
    return window.copy(QRect(dlg.Grid().mapTo(dlg.Window(), r.topLeft()), r.size()));
}

// The rows of the picture holding a pixel other than its top left corner's.
int InkedRows(const QImage& picture) {
    const QRgb background = picture.pixel(0, 0);
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

Q_DECLARE_METATYPE(Part)

class GridControlTest : public QObject {
    Q_OBJECT

  private slots:
    void onlyADayNumberOpensTheDay_data();
    void onlyADayNumberOpensTheDay();
    void aHolidaysNameShowsOverItsNumber();
    void anAmpersandIsDrawn();
    void aTextWithoutBreaksWrapsAtTheEdge_data();
    void aTextWithoutBreaksWrapsAtTheEdge();
};

void GridControlTest::onlyADayNumberOpensTheDay_data() {
    QTest::addColumn<Part>("part");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("the 3rd's number opens the 3rd") << Part::DayNumber << 3 << QByteArray("3");
    QTest::newRow("the number place of a cell before the 1st opens it")
        << Part::DayNumber << 0 << QByteArray();
    QTest::newRow("the 3rd's text does nothing") << Part::Text << 3 << QByteArray("none");
    QTest::newRow("a frame does nothing") << Part::FrameEdge << 3 << QByteArray("none");
    QTest::newRow("the grid's end, past the last cell, does nothing")
        << Part::NoCell << 36 << QByteArray("none");
}

void GridControlTest::onlyADayNumberOpensTheDay() {
    QFETCH(Part, part);
    QFETCH(int, cell);
    QFETCH(QByteArray, opened);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    QByteArray day = "none";
    cal.ui.OnNextDialog([&day](CDialog& d) { day = d.GetDlgItemText(IDC_DAY_NUMBER_LABEL); });
    // Clicked where the pointer is, on whatever control lies there.
    const QPoint at = cal.dlg.Grid().mapToGlobal(PointOf(cal.dlg, part, cell));
    QWidget* under = cal.dlg.Window()->childAt(cal.dlg.Window()->mapFromGlobal(at));
    if (under == nullptr) {
        under = cal.dlg.Window();
    }
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(at));
    QCOMPARE(day, opened);
    QVERIFY(cal.ui.Boxes().empty());
}

void GridControlTest::aHolidaysNameShowsOverItsNumber() {
    ShownCalendar cal({{QStringLiteral("setini"), "1\r\n1\r\n1\r\n"}});
    QVERIFY(cal.Start());
    MonthGridControl& grid = cal.dlg.Grid();
    // 3 May 2006, in cell 3.
    QHelpEvent over(QEvent::ToolTip, grid.DayNumberRect(3).center(),
                    grid.mapToGlobal(grid.DayNumberRect(3).center()));
    QApplication::sendEvent(&grid, &over);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral(u"憲法記念日"));
    QHelpEvent beside(QEvent::ToolTip, grid.TextRect(3).center(),
                      grid.mapToGlobal(grid.TextRect(3).center()));
    QApplication::sendEvent(&grid, &beside);
    QTRY_COMPARE(QToolTip::text(), QString());
}

// An & stands for itself in a schedule text: 「R&D会議」 is not drawn as 「RD会議」.
void GridControlTest::anAmpersandIsDrawn() {
    ShownCalendar cal;
    QVERIFY(cal.Start());
    const QImage withAmpersand = TextPicture(cal.dlg, 3, mb(u8"R&D会議"));
    QCOMPARE(cal.dlg.Grid().ShownText(3), QStringLiteral(u"R&D会議"));
    const QImage without = TextPicture(cal.dlg, 3, mb(u8"RD会議"));
    QVERIFY(withAmpersand != without);
}

void GridControlTest::aTextWithoutBreaksWrapsAtTheEdge_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("64 half-width letters") << QByteArray(64, 'a');
    QTest::newRow("a long number") << QByteArray("12345678901234567890123456789012");
}

// A word longer than the cell is wide goes on in the next line, where it no longer fits, instead
// of running out of the cell on one line.
void GridControlTest::aTextWithoutBreaksWrapsAtTheEdge() {
    QFETCH(QByteArray, text);
    ShownCalendar cal;
    QVERIFY(cal.Start());
    const QImage oneLine = TextPicture(cal.dlg, 3, "a1");
    const QImage wrapped = TextPicture(cal.dlg, 3, text);
    QVERIFY2(InkedRows(wrapped) > InkedRows(oneLine) + 2,
             qPrintable(QStringLiteral("%1 rows inked").arg(InkedRows(wrapped))));
}

QTEST_MAIN(GridControlTest)
#include "tst_gridcontrol.moc"
