// SPDX-License-Identifier: MIT
#include "platform/LabelLayouts.h"

#include <QHashFunctions>

size_t qHash(const LabelLayoutKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.text, key.font, key.size.width(), key.size.height(), key.alignment,
                      key.wraps);
}

void LabelLayouts::Keep(const LabelLayoutKey& key, const LaidOutText& laidOut) {
    qsizetype glyphs = 1;
    for (const QGlyphRun& run : laidOut.runs) {
        glyphs += run.glyphIndexes().size();
    }
    m_kept.insert(key, new LaidOutText(laidOut), glyphs);
}
