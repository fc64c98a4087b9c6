// SPDX-License-Identifier: MIT
#include "calendars/RokuyoPainting.h"

#include <QFont>
#include <QPainter>

namespace {

// The 六曜's type as a share of the day number's.
constexpr qreal kRokuyoShare = 0.75;

}  // namespace

void PaintRokuyo(QPainter& painter, const QRect& dayNumberLine, const QColor& color,
                 const QString& rokuyo) {
    if (rokuyo.isEmpty() || dayNumberLine.isEmpty()) {
        return;
    }
    painter.save();
    QFont font = painter.font();
    // A QFont sized in points reports a pixelSize of -1, so the size is scaled in the unit it was
    // set in: 20 pixels become 15.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * kRokuyoShare)));
    } else {
        font.setPointSizeF(font.pointSizeF() * kRokuyoShare);
    }
    painter.setFont(font);
    painter.setPen(color);
    // Intersecting keeps a clip the caller has set; a text wider than the line is cut at its edge.
    painter.setClipRect(dayNumberLine, Qt::IntersectClip);
    painter.drawText(dayNumberLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, rokuyo);
    painter.restore();
}
