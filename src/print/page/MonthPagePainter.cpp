// SPDX-License-Identifier: MIT
#include "print/page/MonthPagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include "core/JapaneseEra.h"
#include "core/JapaneseHolidays.h"
#include "core/LabelColoring.h"
#include "core/LunisolarCalendar.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "print/page/MonthPageLayout.h"

namespace {

// Fonts named by their families: with other CJK fonts Qt's PDF text map gives the Kangxi
// radicals (U+2F00 …) for 日月火水木金土, so copying from the PDF would not give the characters
// printed. They are Debian's fonts-ipafont-gothic and fonts-ipafont-mincho.
const QString kGothicFamily = QStringLiteral("IPAGothic");
const QString kMinchoFamily = QStringLiteral("IPAMincho");
// A text is made smaller step by step down to this share of the starting size; a text that
// does not fit even then is cut at the cell's edge.
constexpr qreal kShrinkStep = 0.9;
constexpr qreal kSmallestShare = 0.3;
// The most characters of a text that are laid out: far more than any cell can show at the
// smallest size, and it keeps a damaged month file's endless line from stalling the print.
constexpr qsizetype kMostLaidOutCharacters = 4096;
// The grid's lines, as a share of the page's width.
constexpr qreal kLineShare = 0.002;

QFont FontOfSize(const QString& family, qreal size) {
    QFont font(family);
    font.setPixelSize(std::max(1, qRound(size)));
    return font;
}

QColor ColorOf(LabelKind kind, int cell, const OkurimoMonthPage& page) {
    LabelColoringInput input{};
    input.kind = kind;
    input.cell = cell;
    input.shownYear = page.year;
    input.shownMonth = page.month;
    input.today = LocalDate{page.todayYear, page.todayMonth, page.todayDay};
    input.todayColor = RgbColor{page.todayRed, page.todayGreen, page.todayBlue};
    input.markHolidays = page.markHolidays != 0;
    const LabelColors colors = DecideLabelColors(input);
    if (!colors.text) {
        return Qt::black;
    }
    return QColor(colors.text->r, colors.text->g, colors.text->b);
}

// Lays the text out in lines of the rect's width from the top; false when it needs more
// height than the rect has. The line that overflows is still created, so that the clipped
// drawing shows as much as fits.
bool LayOutIn(QTextLayout& layout, const QRectF& rect) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        if (y > rect.height()) {
            fits = false;
            break;
        }
    }
    layout.endLayout();
    return fits;
}

// One line in the painter's pen, cut with an ellipsis where the rect is too narrow.
void DrawSmallText(QPainter& painter, const QRectF& rect, const QString& text, qreal size,
                   Qt::Alignment alignment) {
    const QFont font = FontOfSize(kGothicFamily, size);
    painter.setFont(font);
    painter.drawText(rect, alignment,
                     QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

void DrawWrappedText(QPainter& painter, const QRectF& rect, const QString& text, qreal size) {
    const QString laidOut = text.left(kMostLaidOutCharacters);
    const qreal smallest = size * kSmallestShare;
    QTextLayout layout(laidOut);
    layout.setCacheEnabled(true);
    for (;;) {
        layout.setFont(FontOfSize(kGothicFamily, size));
        if (LayOutIn(layout, rect) || size * kShrinkStep < smallest) {
            break;
        }
        size *= kShrinkStep;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(Qt::black);
    layout.draw(&painter, rect.topLeft());
    painter.restore();
}

}  // namespace

MonthPagePainter::MonthPagePainter(const OkurimoMonthPage& page) : m_page(page) {
    for (int cell = 0; cell < kOkurimoPageCells; ++cell) {
        const OkurimoText& text = page.texts[cell];
        m_texts[static_cast<size_t>(cell)] =
            QString::fromUtf8(text.utf8, static_cast<qsizetype>(text.size));
        m_page.texts[cell] = OkurimoText{nullptr, 0};
    }
}

QString MonthPagePainter::Title() const {
    if (m_page.showEra != 0) {
        if (const std::optional<EraYear> era = EraYearOfMonth(m_page.year, m_page.month)) {
            return QStringLiteral("%1年（%2）%3月")
                .arg(m_page.year)
                .arg(FromCp932(EraYearText(*era)))
                .arg(m_page.month);
        }
    }
    return QString::asprintf("%d年%2d月", m_page.year, m_page.month);
}

const char8_t* MonthPagePainter::HolidayNameOf(int day) const {
    return m_page.markHolidays != 0 ? HolidayName(m_page.year, m_page.month, day) : nullptr;
}

void MonthPagePainter::Paint(QPainter& painter, const QRectF& area) const {
    const MonthPageLayout layout(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(FontOfSize(kMinchoFamily, layout.TitleSize()));
    painter.setPen(Qt::black);
    painter.drawText(layout.TitleRect(), Qt::AlignCenter, Title());

    static const std::array<QString, kGridColumns> kWeekdays{"日", "月", "火", "水",
                                                             "木", "金", "土"};
    painter.setFont(FontOfSize(kGothicFamily, layout.HeaderSize()));
    for (int column = 0; column < kGridColumns; ++column) {
        const LabelKind kind = column == kSundayColumn     ? LabelKind::SundayHeader
                               : column == kSaturdayColumn ? LabelKind::SaturdayHeader
                                                           : LabelKind::Other;
        painter.setPen(ColorOf(kind, -1, m_page));
        painter.drawText(layout.HeaderRect(column), Qt::AlignCenter,
                         kWeekdays[static_cast<size_t>(column)]);
    }

    painter.setPen(QPen(Qt::black, area.width() * kLineShare));
    for (int cell = 0; cell < kOkurimoPageCells; ++cell) {
        painter.drawRect(layout.CellRect(cell));
    }

    // A month outside 1 … 12 has no days, as in the window.
    const MonthLayout days = LayOutMonth(m_page.year, m_page.month);
    const QFont dayNumberFont = FontOfSize(kGothicFamily, layout.DayNumberSize());
    for (int day = 1; day <= days.days; ++day) {
        const int cell = CellOfDay(days, day);
        if (cell < 0) {
            continue;
        }
        painter.setFont(dayNumberFont);
        painter.setPen(ColorOf(LabelKind::DayNumber, cell, m_page));
        painter.drawText(layout.DayNumberRect(cell), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(day));
        if (m_page.showRokuyo != 0) {
            if (const char8_t* rokuyo = RokuyoOf(m_page.year, m_page.month, day)) {
                DrawSmallText(painter, layout.DayNumberRect(cell), QString::fromUtf8(rokuyo),
                              layout.RokuyoSize(), Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        if (const char8_t* holiday = HolidayNameOf(day)) {
            painter.setPen(ColorOf(LabelKind::SundayHeader, -1, m_page));
            DrawSmallText(painter, layout.HolidayNameRect(cell), QString::fromUtf8(holiday),
                          layout.HolidayNameSize(), Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    for (int cell = 0; cell < kOkurimoPageCells; ++cell) {
        const QString& text = m_texts[static_cast<size_t>(cell)];
        if (!text.isEmpty()) {
            const int day = DayOfCell(days, cell);
            const bool underName = day != 0 && HolidayNameOf(day) != nullptr;
            DrawWrappedText(
                painter, underName ? layout.TextRectUnderHolidayName(cell) : layout.TextRect(cell),
                text, layout.TextSize());
        }
    }
    painter.restore();
}
