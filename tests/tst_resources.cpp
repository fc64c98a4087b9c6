// SPDX-License-Identifier: MIT
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QtTest>

#include <array>

#include "core/MonthGrid.h"
#include "core/Text.h"
#include "res/AppIcon.h"
#include "res/CalendarResource.h"
#include "res/ColorSettingsResource.h"
#include "res/ScheduleInputResource.h"
#include "res/SideDialogsResource.h"

Q_DECLARE_METATYPE(const DialogTemplate*)
Q_DECLARE_METATYPE(const char* const*)

namespace {

// The grid geometry of the calendar window, in dialog units, by column (Sunday first) and row.
constexpr std::array<int, 7> kDayX{8, 68, 126, 185, 244, 304, 362};
constexpr std::array<int, 6> kDayY{47, 93, 138, 183, 227, 273};
constexpr std::array<int, 7> kScheduleX{11, 69, 127, 187, 247, 306, 364};
constexpr std::array<int, 6> kScheduleY{55, 100, 146, 191, 235, 281};
constexpr std::array<int, 7> kFrameX{7, 66, 125, 184, 243, 302, 361};
constexpr std::array<int, 6> kFrameY{46, 91, 136, 181, 226, 271};

// Template positions of the month grid and the first column header.
constexpr qsizetype kGridIndex = 7;
constexpr qsizetype kFirstHeaderIndex = 10;

qsizetype IndexOf(const DialogTemplate& dialog, int id) {
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        if (dialog.controls[i].id == id) {
            return static_cast<qsizetype>(i);
        }
    }
    return -1;
}

QString Describe(const ControlTemplate& control) {
    return QStringLiteral("id %1 at %2,%3 %4x%5")
        .arg(control.id)
        .arg(control.x)
        .arg(control.y)
        .arg(control.width)
        .arg(control.height);
}

QRect Rect(const ControlTemplate& control) {
    return QRect(control.x, control.y, control.width, control.height);
}

}  // namespace

class TestResources : public QObject {
    Q_OBJECT

  private slots:
    void templateIntegrity_data();
    void templateIntegrity();
    void gridCell_data();
    void gridCell();
    void calendarTabOrder();
    void colorGroups();
    void icon_data();
    void icon();
};

void TestResources::templateIntegrity_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("controlCount");
    QTest::addColumn<int>("defaultButton");

    QTest::newRow("calendar window has no default button")
        << &kCalendarTemplate << 102 << 24 << kNoId;
    QTest::newRow("schedule input registers on Enter") << &kScheduleInputTemplate << 132 << 16 << 1;
    QTest::newRow("colour settings saves on Enter") << &kColorSettingsTemplate << 136 << 15 << 1;
    QTest::newRow("help closes on Enter") << &kHelpTemplate << 135 << 5 << 1;
    QTest::newRow("About closes on Enter") << &kAboutTemplate << 100 << 4 << 1;
    QTest::newRow("date check closes on Enter") << &kDateCheckTemplate << 131 << 2 << 1;
}

// Every template: its number, all its controls, IDs that address one control each, at most one
// default button, and texts that code page 932 can hold.
void TestResources::templateIntegrity() {
    QFETCH(const DialogTemplate*, dialog);
    QFETCH(int, id);
    QFETCH(int, controlCount);
    QFETCH(int, defaultButton);

    QCOMPARE(dialog->id, id);
    QCOMPARE(static_cast<int>(dialog->controls.size()), controlCount);

    bool encodable = false;
    ToCp932(QString::fromUtf8(reinterpret_cast<const char*>(dialog->caption)), &encodable);
    QVERIFY2(encodable, "caption");
    QSet<int> ids;
    QList<int> defaultButtons;
    for (const ControlTemplate& control : dialog->controls) {
        if (control.id != kNoId) {
            QVERIFY2(!ids.contains(control.id), qPrintable(Describe(control)));
            ids.insert(control.id);
        }
        if (control.kind == ControlKind::PushButton && (control.style & bs::kDefPushButton)) {
            defaultButtons.append(control.id);
        }
        QVERIFY2(control.text != nullptr, qPrintable(Describe(control)));
        ToCp932(QString::fromUtf8(reinterpret_cast<const char*>(control.text)), &encodable);
        QVERIFY2(encodable, qPrintable(Describe(control)));
    }
    QCOMPARE(defaultButtons, defaultButton == kNoId ? QList<int>{} : QList<int>{defaultButton});
}

void TestResources::gridCell_data() {
    QTest::addColumn<int>("cell");
    static const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    for (int cell = 0; cell < kGridCells; ++cell) {
        QTest::addRow("cell %d, %s of row %d", cell, kWeekdays[cell % 7], cell / 7) << cell;
    }
}

// Each cell's day number, text and frame sit in the cell's column and row, where the labels and
// the frame stood that the grid paints, in cell order; the grid stands where the first day label
// stood in the template, and the first row also checks the column header above it.
void TestResources::gridCell() {
    QFETCH(int, cell);
    const int column = cell % 7;
    const int row = cell / 7;
    const auto& controls = kCalendarTemplate.controls;
    QCOMPARE(controls[kGridIndex].kind, ControlKind::MonthGrid);
    QCOMPARE(controls[kGridIndex].id, IDC_MONTH_GRID);
    QVERIFY(kCalendarTemplate.monthGrid != nullptr);
    QCOMPARE(kCalendarTemplate.monthGrid->cells.size(), std::size_t{kGridCells});
    const GridCellTemplate& c = kCalendarTemplate.monthGrid->cells[static_cast<std::size_t>(cell)];
    const auto rect = [](const UnitRect& r) { return QRect(r.x, r.y, r.width, r.height); };
    QCOMPARE(rect(c.dayNumber), QRect(kDayX[column], kDayY[row], 55, 8));
    QCOMPARE(rect(c.text), QRect(kScheduleX[column], kScheduleY[row], 53, 31));
    QCOMPARE(rect(c.frame), QRect(kFrameX[column], kFrameY[row], 58, 44));

    if (row == 0) {
        const ControlTemplate& header = controls[kFirstHeaderIndex + column];
        const int headerId = column == 0   ? IDC_SUNDAY_HEADER
                             : column == 6 ? IDC_SATURDAY_HEADER
                                           : kNoId;
        QCOMPARE(header.id, headerId);
        QCOMPARE(Rect(header), QRect(kFrameX[column], 28, 58, 17));
        const GridHeaderTemplate& named =
            kCalendarTemplate.monthGrid->columnHeaders[static_cast<std::size_t>(column)];
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(named.text)),
                 QString::fromUtf8(reinterpret_cast<const char*>(header.text)));
        QCOMPARE(rect(named.rect), Rect(header));
    }
}

// The first control takes the focus after start-up, and each up-down control attaches to the
// control just before it.
void TestResources::calendarTabOrder() {
    const auto& controls = kCalendarTemplate.controls;
    QCOMPARE(controls[0].id, IDC_CONFIRM_BUTTON);
    QVERIFY(controls[0].style & ws::kTabStop);

    const std::array<std::array<int, 2>, 2> kBuddies{
        {{IDC_MONTH_EDIT, IDC_MONTH_SPIN}, {IDC_YEAR_EDIT, IDC_YEAR_SPIN}}};
    for (const auto& [edit, spin] : kBuddies) {
        const qsizetype index = IndexOf(kCalendarTemplate, edit);
        QVERIFY(index >= 0);
        QCOMPARE(controls[index].kind, ControlKind::Edit);
        QCOMPARE(controls[index + 1].id, spin);
        QCOMPARE(controls[index + 1].kind, ControlKind::UpDown);
        QVERIFY(controls[index + 1].style & uds::kAutoBuddy);
    }
}

// Two WS_GROUP marks split the radio buttons into the background and the today group; a third
// mark, or a missing one, would join or split the groups.
void TestResources::colorGroups() {
    QList<qsizetype> groupStarts;
    const auto& controls = kColorSettingsTemplate.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].style & ws::kGroup) {
            groupStarts.append(static_cast<qsizetype>(i));
        }
        if (controls[i].kind == ControlKind::RadioButton) {
            QVERIFY2(!(controls[i].style & ws::kTabStop), qPrintable(Describe(controls[i])));
        }
    }
    QCOMPARE(groupStarts, (QList<qsizetype>{0, IndexOf(kColorSettingsTemplate, IDC_TODAY_PINK)}));
}

void TestResources::icon_data() {
    QTest::addColumn<const char* const*>("xpm");
    QTest::addColumn<int>("size");
    QTest::newRow("large icon") << static_cast<const char* const*>(kAppIcon32) << 32;
    QTest::newRow("small icon") << static_cast<const char* const*>(kAppIcon16) << 16;
}

// The icon pictures load as XPM at their size, with 16 colours at most, transparent around the
// page.
void TestResources::icon() {
    QFETCH(const char* const*, xpm);
    QFETCH(int, size);

    const QImage image = QPixmap(xpm).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
