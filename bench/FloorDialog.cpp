// SPDX-License-Identifier: MIT
#include "FloorDialog.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

// Lays out a motionless month page from fixed rectangles in dialog units. PrepareFloorDialog has
// to run first: it sets the font that BuildFloorWidgets reads back to turn the rectangles into
// pixels, so in the other order the widgets would not match the window's size. The widgets are
// children of the dialog, which deletes them, so the pointers in FloorWidgets are borrowed and end
// with it. No signal is connected here.
constexpr int kColumns = 7;
constexpr int kCells = 37;

// A u8 literal is char8_t in C++20 and does not convert to const char* by itself, hence the cast.
QString Utf8(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// Two arrows, painted as the calendar's spin arrows are.
class SpinArrows : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int half = height() / 2;
        // The lower half takes the odd pixel: a height of 21 splits into 10 and 11.
        const QRect halves[] = {QRect(0, 0, width(), half),
                                QRect(0, half, width(), height() - half)};
        for (int i = 0; i < 2; ++i) {
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = halves[i];
            button.state |= QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
            QStyleOption arrow;
            arrow.initFrom(this);
            arrow.rect = halves[i].adjusted(2, 1, -2, -1);
            style()->drawPrimitive(
                i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                &painter, this);
        }
    }
};

// Places widgets in dialog units of the dialog's font, as the calendar's template does.
struct Units {
    explicit Units(const QFont& font) {
        const QFontMetrics metrics(font);
        baseX = metrics.averageCharWidth();
        baseY = metrics.height();
    }
    // Adding half the divisor rounds to the nearest pixel: with baseX 6, x = 7 gives (42 + 2) / 4
    // = 11. Position and size are rounded apart, so neighbouring edges can be a pixel off.
    QRect Rect(int x, int y, int width, int height) const {
        return {(x * baseX + 2) / 4, (y * baseY + 4) / 8, (width * baseX + 2) / 4,
                (height * baseY + 4) / 8};
    }
    int baseX;
    int baseY;
};

QLabel* AddLabel(QDialog* dialog, const Units& units, const QString& text, QRect dlu) {
    auto* label = new QLabel(text, dialog);
    label->setGeometry(units.Rect(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
    return label;
}

}  // namespace

FloorWidgets BuildFloorWidgets(QDialog* dialog) {
    FloorWidgets widgets;
    const Units units(dialog->font());
    const char8_t* headers[kColumns] = {u8"日", u8"月", u8"火", u8"水", u8"木", u8"金", u8"土"};
    for (int column = 0; column < kColumns; ++column) {
        QLabel* header =
            AddLabel(dialog, units, Utf8(headers[column]), QRect(7 + 59 * column, 28, 58, 17));
        header->setAlignment(Qt::AlignCenter);
        header->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // Six blank cells before a 31-day month make 37. The last, cell 36, falls in column 1 of row
    // 5, at x 66 and y 271.
    for (int cell = 0; cell < kCells; ++cell) {
        const int x = 7 + 59 * (cell % kColumns);
        const int y = 46 + 45 * (cell / kColumns);
        // The frame is created before the two texts of its cell, since later siblings stack above
        // earlier ones.
        AddLabel(dialog, units, QString(), QRect(x, y, 58, 44))->setFrameStyle(QFrame::Box);
        // The 1st stands in column 1, Monday, so the cell index is the day itself; cell 0 and
        // cells 32 to 36 stay blank. Both vectors grow once per pass, so one index means the same
        // cell in each.
        widgets.dayLabels.push_back(
            AddLabel(dialog, units, cell >= 1 && cell <= 31 ? QString::number(cell) : QString(),
                     QRect(x + 1, y + 1, 55, 8)));
        QLabel* schedule = AddLabel(dialog, units, QString(), QRect(x + 4, y + 9, 53, 31));
        schedule->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        schedule->setWordWrap(true);
        widgets.scheduleLabels.push_back(schedule);
    }
    AddLabel(dialog, units, Utf8(u8"月"), QRect(238, 14, 11, 10));
    AddLabel(dialog, units, Utf8(u8"年"), QRect(386, 14, 11, 10));
    AddLabel(dialog, units, Utf8(u8"今日は2006年 5月 2日（火）です"), QRect(45, 12, 96, 11));
    AddLabel(dialog, units, Utf8(u8"ＨＥＬＰ"), QRect(351, 0, 23, 8));
    AddLabel(dialog, units, Utf8(u8"Ｖｅｒ"), QRect(391, 0, 19, 8));
    // Labels without text still count towards the 127: 7 headers, 3 for each of 37 cells, and
    // these 9.
    AddLabel(dialog, units, QString(), QRect(149, 275, 140, 12));
    AddLabel(dialog, units, QString(), QRect(8, 0, 32, 8));
    AddLabel(dialog, units, QString(), QRect(0, 8, 425, 1))->setFrameStyle(QFrame::HLine);
    AddLabel(dialog, units, Utf8(u8"設定"), QRect(307, 0, 29, 8));

    const std::pair<const char8_t*, QRect> buttons[] = {
        {u8"年月確定", QRect(273, 10, 43, 17)},
        {u8"月間予定保存", QRect(185, 294, 54, 20)},
        {u8"画面コピー", QRect(360, 294, 54, 20)},
    };
    for (const auto& [text, dlu] : buttons) {
        auto* button = new QPushButton(Utf8(text), dialog);
        button->setGeometry(units.Rect(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
    }

    QFont editFont(Utf8(u8"ＭＳ明朝"));
    editFont.setPointSizeF(12.0);
    const std::pair<const char*, int> edits[] = {{" 5", 196}, {"2006", 341}};
    for (const auto& [text, x] : edits) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), dialog);
        edit->setFont(editFont);
        edit->setAlignment(Qt::AlignCenter);
        const QRect box = units.Rect(x, 10, 42, 16);
        const QRect arrowsBox = units.Rect(0, 0, 10, 14);
        edit->setGeometry(box.adjusted(0, 0, -arrowsBox.width(), 0));
        auto* arrows = new SpinArrows(dialog);
        // QRect::right() is the last pixel inside, hence the + 1. With a box at 100, 60 wide, and
        // arrows of 15, the edit ends at 144 and the arrows start at 145.
        arrows->setGeometry(box.right() - arrowsBox.width() + 1, box.top(), arrowsBox.width(),
                            box.height());
    }
    return widgets;
}

void PrepareFloorDialog(QDialog* dialog) {
    QFont::insertSubstitutions(Utf8(u8"ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(Utf8(u8"ＭＳ明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
    QFont font(Utf8(u8"ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    dialog->setFont(font);
    dialog->setWindowTitle(Utf8(u8"Okurimo　Ｖｅｒ　7.01"));
    const Units units(font);
    // Only the size is used; with base units 6 and 12 it is 639 by 488 pixels.
    dialog->setFixedSize(units.Rect(0, 0, 426, 325).size());
}
