// SPDX-License-Identifier: MIT
#pragma once

#include <QValidator>

class QLineEdit;

// Makes what is typed, pasted, dropped or committed by an input method storable as it goes in:
// a line break becomes a blank, a character with an alternate CP932 form takes that form, and a
// character CP932 cannot hold is left out, the field telling which. The note stays while the
// user goes on typing (a typed character is left out as a pasted one is, and the next key must
// not take the note away), until the program sets a text or the field is emptied. Where a limit is
// given, an edit that would grow the text past that many CP932 bytes is refused. A text set by
// the program is shown and kept as it is: only the part an edit puts in is changed.
class Cp932Validator : public QValidator {
    Q_OBJECT
  public:
    Cp932Validator(QLineEdit* field, int maxBytes = -1);
    State validate(QString& input, int& pos) const override;
    // The text the edit held before the change being validated. A text other than the one the
    // last edit left is the program's: what was left out of earlier edits is then no longer told.
    void SetCurrent(const QString& text);
    // The field shows only the start of a longer text: an edit keeps no more than that, and the
    // field says so.
    void SetShowsCutText(bool cut) { m_showsCutText = cut; }

  private:
    void Tell(const QString& note) const;

    QLineEdit* m_field;
    int m_maxBytes;
    QString m_current;
    // The text this validator last handed back changed.
    mutable QString m_fixedUp;
    // The last text an edit was accepted as.
    mutable QString m_accepted;
    // Each character left out since the program last set the text, once, in order.
    mutable QString m_leftOut;
    // The note the field shows now, empty for none.
    mutable QString m_note;
    bool m_showsCutText = false;
};
