// SPDX-License-Identifier: MIT
#include "platform/DayNotePainting.h"

#include <QFont>
#include <QPainter>

namespace {

// The note's type as a share of the day number's.
constexpr qreal kNoteShare = 0.75;

}  // namespace

void PaintDayNote(QPainter& painter, const QRect& dayNumberLine, const QColor& color,
                  const QString& note) {
    if (note.isEmpty() || dayNumberLine.isEmpty()) {
        return;
    }
    painter.save();
    QFont font = painter.font();
    // A font sized in points reports a pixel size of -1, so the scaling uses whichever unit the
    // font was given in: 20 pixels become 15, and at least 1 pixel is kept.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * kNoteShare)));
    } else {
        font.setPointSizeF(font.pointSizeF() * kNoteShare);
    }
    painter.setFont(font);
    painter.setPen(color);
    // Intersecting respects a clip the caller has already set; restore brings that one back.
    painter.setClipRect(dayNumberLine, Qt::IntersectClip);
    painter.drawText(dayNumberLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, note);
    painter.restore();
}
