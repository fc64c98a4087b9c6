// SPDX-License-Identifier: MIT
#pragma once

#include <QCache>
#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <memory>

// A label's text laid out: its lines, shaped and placed, and their size. Copies share the lines.
struct LaidOutText {
    std::shared_ptr<const QTextLayout> lines;
    QSizeF size;
};

// What a layout depends on: the text shown, the font, the label's size, how it aligns, whether
// it wraps and whether a word too long for a line is broken.
struct LabelLayoutKey {
    QString text;
    QFont font;
    QSize size;
    int alignment = 0;
    bool wraps = true;
    bool breaksWords = false;
    bool operator==(const LabelLayoutKey&) const = default;
};

size_t qHash(const LabelLayoutKey& key, size_t seed = 0) noexcept;

// Lays a label's text out as it shows in a rectangle of `size`: on one line, or wrapped at the
// width in lines down to the first that reaches the foot. A long wrapped text is laid out as far as
// its lines need, not to its end. breaksWords: a word too long for a line breaks where the line is
// full; else it runs past the right edge, where the painting cuts it.
LaidOutText LayOutLabelText(const QString& text, const QFont& font, QSize size,
                            Qt::Alignment alignment, bool wraps, bool breaksWords = false);

// The laid-out texts of one window's labels, kept across changes of text: a change of month lays
// the day numbers 1 to 31 out once, not at every change, and a month seen again (or a weekly
// meeting's text) draws at once. Bounded by the characters their lines hold, a few months' worth;
// the least recently used go first.
class LabelLayouts {
  public:
    const LaidOutText* Find(const LabelLayoutKey& key) const { return m_kept.object(key); }
    void Keep(const LabelLayoutKey& key, const LaidOutText& laidOut);

  private:
    static constexpr qsizetype kKeptCharacters = 8 * 1024;
    QCache<LabelLayoutKey, LaidOutText> m_kept{kKeptCharacters};
};
