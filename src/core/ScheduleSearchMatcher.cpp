// SPDX-License-Identifier: MIT
#include "core/ScheduleSearchMatcher.h"

#include "core/Cp932Codec.h"
#include "core/ScheduleSearch.h"

namespace {

constexpr char16_t kLoneLead = 0x1A;

// Whether a unit of a character's form can join or trade places with a neighbour under NFKC:
// a combining mark, a surrogate, or a letter of the scripts whose vowel signs and Hangul jamo
// compose with the letter before them though they combine with nothing (all of them lie
// between U+0900 and U+1DFF).
bool MayJoin(QChar unit) {
    return unit.combiningClass() != 0 || unit.isSurrogate() ||
           (unit.unicode() >= 0x0900 && unit.unicode() < 0x1E00);
}

std::u16string_view View(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace

ScheduleSearchMatcher::ScheduleSearchMatcher(const QString& wanted)
    : m_wanted(wanted), m_wantedView(View(m_wanted)), m_plainPairs(std::size_t{256} * 256) {}

template <typename Entry>
Entry& ScheduleSearchMatcher::At(Rows<Entry>& rows, unsigned high, unsigned low) {
    std::unique_ptr<std::array<Entry, 256>>& row = rows[high];
    if (!row) {
        row = std::make_unique<std::array<Entry, 256>>();
    }
    return (*row)[low];
}

QString ScheduleSearchMatcher::CellText(QByteArrayView bytes) {
    bool cut = false;
    QString text = DecodeCp932(bytes, &cut);
    // As FromCp932 shows a lead byte left over at the end.
    if (cut) {
        text += QChar::ReplacementCharacter;
    }
    return text;
}

ScheduleSearchMatcher::Form ScheduleSearchMatcher::FormOf(char16_t unit) {
    Form& form = At(m_forms, unit >> 8, unit & 0xFFu);
    if (form.kind != Kind::Unknown) {
        return form;
    }
    const QChar character(unit);
    const QString text = SearchForm(QString(character));
    form = {Kind::One, text.size() == 1 ? text.front().unicode() : char16_t{0}};
    if (MayJoin(character)) {
        form.kind = Kind::Joining;
    }
    for (const QChar formUnit : text) {
        if (MayJoin(formUnit)) {
            form.kind = Kind::Joining;
        }
    }
    if (form.kind == Kind::One && text.size() != 1) {
        form = {Kind::Several, static_cast<char16_t>(m_several.size())};
        m_several.append(text);
    }
    return form;
}

void ScheduleSearchMatcher::Learn(Step& step) {
    step.known = true;
    const Form form = FormOf(step.unit);
    const char16_t first = m_wantedView.front();
    step.telling = form.kind == Kind::Joining || (form.kind == Kind::One && form.value == first) ||
                   (form.kind == Kind::Several && m_several.at(form.value).contains(QChar(first)));
}

const ScheduleSearchMatcher::Step* ScheduleSearchMatcher::StepAt(QByteArrayView bytes,
                                                                 qsizetype at) {
    // The decoder's own steps, learnt from it: a byte alone, or a lead byte and the next.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    Step* step = &m_bytes[in[at]];
    if (!step->known) {
        bool cut = false;
        const QString alone = DecodeCp932(bytes.sliced(at, 1), &cut);
        step->lead = cut;
        step->length = 1;
        if (!cut) {
            step->unit = alone.front().unicode();
            Learn(*step);
        }
        step->known = true;
        m_plainBytes[in[at]] = !step->lead && !step->telling ? 1 : 0;
    }
    if (!step->lead) {
        return step;
    }
    if (at + 1 == bytes.size()) {
        return nullptr;
    }
    step = &At(m_pairs, in[at], in[at + 1]);
    if (!step->known) {
        // A pair that reads as one character; else the lead byte stands for a substitute and
        // the next byte is read anew.
        const QString pair = DecodeCp932(bytes.sliced(at, 2));
        const bool one = pair.size() == 1 && pair.front() != QChar(kLoneLead);
        step->alone = !one;
        step->length = one ? 2 : 1;
        step->unit = one ? pair.front().unicode() : kLoneLead;
        Learn(*step);
        m_plainPairs[(std::size_t{in[at]} << 8) | in[at + 1]] = one && !step->telling ? 2 : 0;
    }
    return step;
}

qsizetype ScheduleSearchMatcher::FirstTelling(QByteArrayView bytes, bool aloneTells) {
    const qsizetype size = bytes.size();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype at = 0;
    while (at < size) {
        if (m_plainBytes[in[at]] != 0) {
            ++at;
            continue;
        }
        if (at + 1 < size && m_plainPairs[(std::size_t{in[at]} << 8) | in[at + 1]] != 0) {
            at += 2;
            continue;
        }
        const Step* step = StepAt(bytes, at);
        if (step == nullptr || step->telling || (aloneTells && step->alone)) {
            return at;
        }
        at += step->length;
    }
    return size;
}

bool ScheduleSearchMatcher::MayMatchWithin(QByteArrayView contents) {
    return FirstTelling(contents, true) < contents.size();
}

bool ScheduleSearchMatcher::MatchesWhole(QByteArrayView bytes) const {
    return SearchForm(CellText(bytes)).contains(m_wanted);
}

bool ScheduleSearchMatcher::Matches(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    // Most texts hold no character whose form could start the wanted text: a look at each
    // step learnt tells, and a step not yet learnt is learnt here.
    if (FirstTelling(bytes, false) == size) {
        return false;
    }
    m_form.clear();
    for (qsizetype at = 0; at < size;) {
        const Step* step = StepAt(bytes, at);
        if (step == nullptr) {
            return MatchesWhole(bytes);
        }
        at += step->length;
        const Form form = FormOf(step->unit);
        switch (form.kind) {
            case Kind::One:
                m_form.push_back(form.value);
                break;
            case Kind::Several:
                m_form.append(View(m_several.at(form.value)));
                break;
            case Kind::Unknown:
            case Kind::Joining:
                return MatchesWhole(bytes);
        }
    }
    return m_form.find(m_wantedView) != std::u16string::npos;
}
