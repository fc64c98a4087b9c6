// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Whether cell texts, as the file holds them (CP932), hold a wanted text in the search form
// (NFKC, then case folding): SearchForm(CellText(bytes)).contains(wanted), found without
// decoding and normalising every text. What each byte and pair of bytes decodes to, and each
// character's form, are learnt from the decoder and SearchForm once and kept. A text whose
// characters' forms cannot hold the first unit wanted is passed over; any other is brought to
// the form, a character at a time.
//
// A text is the row of its characters' forms unless NFKC joins or reorders characters across
// them: then one character's form holds a combining mark (ｶﾞ, whose half-width voiced mark is
// one) or a letter that joins the one before it (Hangul vowels and finals, some Indic vowel
// signs). Such a text, and one cut in a double-byte character at its end, is decoded and brought
// to the form whole, as SearchForm does.
class ScheduleSearchMatcher {
  public:
    // wanted: a text in the search form, not empty.
    explicit ScheduleSearchMatcher(const QString& wanted);

    bool Matches(QByteArrayView bytes);

    // False only when no cell text of a month file with these contents can match: none of its
    // characters' forms holds the first unit wanted or joins a neighbour, and no lead byte in it
    // stands alone (at a text's end it would be cut off). Line ends are characters of their own,
    // so the characters of each text are those of the whole contents.
    bool MayMatchWithin(QByteArrayView contents);

    // The cell's text as FromCp932 gives it, from a view of the file's bytes.
    static QString CellText(QByteArrayView bytes);

  private:
    enum class Kind : quint8 { Unknown, One, Several, Joining };
    struct Form {
        Kind kind = Kind::Unknown;
        // The form's one unit (One), or its place in m_several (Several).
        char16_t value = 0;
    };
    // What a byte, or a pair of bytes from a lead byte on, decodes to.
    struct Step {
        bool known = false;
        // A byte that starts a pair (or stands for nothing alone).
        bool lead = false;
        // The character's form joins its neighbours or holds the first unit wanted.
        bool telling = false;
        // A lead byte that the next cannot follow: it takes one byte and stands for a substitute.
        bool alone = false;
        // The bytes the character takes.
        quint8 length = 0;
        char16_t unit = 0;
    };

    // The step at `at`, or null for a lead byte at the end.
    const Step* StepAt(QByteArrayView bytes, qsizetype at);
    // Where the first step that tells is (or a lead byte at the end; with aloneTells, a lead
    // byte that stands alone too), else the size.
    qsizetype FirstTelling(QByteArrayView bytes, bool aloneTells);
    void Learn(Step& step);
    Form FormOf(char16_t unit);
    bool MatchesWhole(QByteArrayView bytes) const;

    QString m_wanted;
    std::u16string_view m_wantedView;
    // Rows of 256, made when first used: a search meets a few lead bytes and a few blocks of
    // characters only.
    template <typename Entry>
    using Rows = std::array<std::unique_ptr<std::array<Entry, 256>>, 256>;
    template <typename Entry>
    static Entry& At(Rows<Entry>& rows, unsigned high, unsigned low);

    std::array<Step, 256> m_bytes;
    // How far a look for a step that tells may go on at once: 1 for a byte, 2 for a pair, learnt
    // to be a character whose form neither holds the first unit wanted nor joins; 0 where it
    // must look closer.
    std::array<quint8, 256> m_plainBytes{};
    // By lead byte and next byte.
    std::vector<quint8> m_plainPairs;
    // By lead byte and next byte.
    Rows<Step> m_pairs;
    // By UTF-16 unit.
    Rows<Form> m_forms;
    QList<QString> m_several;
    std::u16string m_form;
};
