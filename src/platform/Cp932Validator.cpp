// SPDX-License-Identifier: MIT
#include "platform/Cp932Validator.h"

#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include "core/Text.h"

// Takes out of each edit what CP932 cannot store, holds typing to a byte limit and tells the user
// of lost characters in a tooltip. SetCurrent has to be told each text the field shows, because
// validate finds the edit by comparing its input with m_current. Although const, validate leaves
// state for later calls: the corrected text, the accepted text and the characters left out so far.
Cp932Validator::Cp932Validator(QLineEdit* field, int maxBytes)
    : QValidator(field), m_field(field), m_maxBytes(maxBytes) {}

void Cp932Validator::SetCurrent(const QString& text) {
    // The text validate just accepted comes back here as the field's change and keeps the list of
    // left-out characters; any other text starts it afresh.
    if (text != m_accepted) {
        m_leftOut.clear();
    }
    m_current = text;
    m_fixedUp.clear();
}

QValidator::State Cp932Validator::validate(QString& input, int& pos) const {
    // The line edit validates the text it was handed back once more before taking it.
    if (input == m_current || input == m_fixedUp) {
        return Acceptable;
    }
    // What the edit put in lies between the part before and the part after it that it kept.
    const qsizetype shorter = std::min(input.size(), m_current.size());
    qsizetype kept = 0;
    while (kept < shorter && input.at(kept) == m_current.at(kept)) {
        ++kept;
    }
    qsizetype keptAfter = 0;
    // Stopping at shorter - kept keeps the two parts from overlapping: from "aa" to "aaa", kept is
    // 2 and keptAfter 0, which leaves one inserted character.
    while (keptAfter < shorter - kept && input.at(input.size() - 1 - keptAfter) ==
                                             m_current.at(m_current.size() - 1 - keptAfter)) {
        ++keptAfter;
    }
    const qsizetype insertedLength = input.size() - kept - keptAfter;
    const StorableText inserted = ToStorable(input.mid(kept, insertedLength));
    if (inserted.text.size() != insertedLength) {
        input = input.left(kept) + inserted.text + input.right(keptAfter);
        m_fixedUp = input;
        // A cursor behind the insertion shifts by the change in length: with kept 2, three
        // characters inserted and one dropped, 5 becomes 4.
        if (pos >= kept + insertedLength) {
            pos += static_cast<int>(inserted.text.size() - insertedLength);
        } else if (pos > kept) {
            pos = static_cast<int>(
                std::min(static_cast<qsizetype>(pos), kept + inserted.text.size()));
        }
    } else if (inserted.text != input.mid(kept, insertedLength)) {
        input.replace(kept, insertedLength, inserted.text);
        m_fixedUp = input;
    }
    if (m_maxBytes >= 0) {
        const qsizetype length = Cp932Length(input);
        // Refused only if the edit also lengthens the text, so that one set beyond the limit can
        // still be shortened step by step.
        if (length > m_maxBytes && length > Cp932Length(m_current)) {
            return Invalid;
        }
    }
    if (input.isEmpty()) {
        m_leftOut.clear();
    }
    for (qsizetype at = 0; at < inserted.leftOut.size();) {
        const qsizetype length = inserted.leftOut.at(at).isHighSurrogate() ? 2 : 1;
        const QString character = inserted.leftOut.mid(at, length);
        if (!m_leftOut.contains(character)) {
            m_leftOut += character;
        }
        at += length;
    }
    m_accepted = input;
    if (!m_leftOut.isEmpty()) {
        Tell(QString::fromUtf8(u8"保存できない文字を除きました：") + m_leftOut);
    } else if (m_showsCutText) {
        Tell(QString::fromUtf8(
            u8"長すぎる予定のため、編集すると表示されている部分だけが残ります。"));
    } else {
        Tell(QString());
    }
    return Acceptable;
}

void Cp932Validator::Tell(const QString& note) const {
    // Each note shows once, when it changes, not again at every key.
    if (note == m_note) {
        return;
    }
    m_note = note;
    m_field->setToolTip(note);
    if (note.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(m_field->mapToGlobal(QPoint(0, m_field->height())), note, m_field);
}
