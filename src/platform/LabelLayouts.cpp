// SPDX-License-Identifier: MIT
#include "platform/LabelLayouts.h"

#include <QFontMetrics>
#include <QHashFunctions>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <string_view>

namespace {

// A kanji, or a kana that is neither small nor a mark: a line may break before and after it, and
// no rule of line breaking looks across two of them standing side by side.
bool BreaksFreely(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x4E00 && u <= 0x9FFF) {
        return true;
    }
    if ((u < 0x3041 || u > 0x3096) && (u < 0x30A1 || u > 0x30FA)) {
        return false;
    }
    constexpr std::u16string_view kSmallKana = u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return kSmallKana.find(u) == std::u16string_view::npos;
}

// The last place in (after, upTo] at which the text stands between two characters that break
// freely; 0 when there is none.
qsizetype FreeBreakBetween(const QString& text, qsizetype after, qsizetype upTo) {
    for (qsizetype at = std::min(upTo, text.size() - 1); at > after; --at) {
        if (BreaksFreely(text[at - 1]) && BreaksFreely(text[at])) {
            return at;
        }
    }
    return 0;
}

struct Lines {
    LaidOutText laidOut;
    // Where the text of the last line ends, and whether the lines reached the foot.
    qsizetype end = 0;
    bool filled = false;
};

Lines LayOutLines(const QString& text, const QFont& font, QSize size, const QTextOption& option) {
    const bool wraps = option.wrapMode() != QTextOption::NoWrap;
    auto kept = std::make_shared<QTextLayout>(text, font);
    QTextLayout& layout = *kept;
    layout.setTextOption(option);
    // The shaped glyphs stay with the lines, so that drawing them shapes nothing again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    Lines lines;
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (wraps) {
            line.setLineWidth(size.width());
        } else {
            line.setNumColumns(static_cast<int>(text.size()));
        }
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        lines.end = line.textStart() + line.textLength();
        if (y >= size.height()) {
            lines.filled = true;
            break;
        }
    }
    layout.endLayout();
    lines.laidOut = {std::move(kept), QSizeF(widest, y)};
    return lines;
}

}  // namespace

size_t qHash(const LabelLayoutKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.text, key.font, key.size.width(), key.size.height(), key.alignment,
                      key.wraps, key.breaksWords);
}

void LabelLayouts::Keep(const LabelLayoutKey& key, const LaidOutText& laidOut) {
    qsizetype characters = 1;
    for (int i = 0; i < laidOut.lines->lineCount(); ++i) {
        characters += laidOut.lines->lineAt(i).textLength();
    }
    m_kept.insert(key, new LaidOutText(laidOut), characters);
}

// A wrapped text is laid out in leading parts, each ending between two characters that break
// freely, the first about as long as the lines of kanji that fill the label. Once a part's lines
// reach the foot and end before the part does, the rest of the text cannot move them; otherwise a
// part twice as long is tried. A text with no such place, Latin text say, is laid out whole.
LaidOutText LayOutLabelText(const QString& text, const QFont& font, QSize size,
                            Qt::Alignment alignment, bool wraps, bool breaksWords) {
    QTextOption option(alignment);
    option.setWrapMode(!wraps        ? QTextOption::NoWrap
                       : breaksWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::WordWrap);
    if (!wraps) {
        return LayOutLines(text, font, size, option).laidOut;
    }
    const QFontMetrics metrics(font);
    const qsizetype lines = size.height() / std::max(1, metrics.lineSpacing()) + 2;
    const qsizetype kanjiPerLine =
        size.width() / std::max(1, metrics.horizontalAdvance(QChar(u'字'))) + 1;
    qsizetype tried = 0;
    for (qsizetype upTo = lines * kanjiPerLine; upTo < text.size(); upTo *= 2) {
        const qsizetype part = FreeBreakBetween(text, tried, upTo);
        if (part == 0) {
            continue;
        }
        Lines laid = LayOutLines(text.left(part), font, size, option);
        if (laid.filled && laid.end < part) {
            return std::move(laid.laidOut);
        }
        tried = part;
    }
    return LayOutLines(text, font, size, option).laidOut;
}
