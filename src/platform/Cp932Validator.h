#pragma once

#include <QValidator>

// Refuses, as they are typed or pasted, characters that CP932 cannot hold, and (where a limit
// is given) text that would grow past that many CP932 bytes. A text that is already longer, or
// already holds such characters because it was set by the program, is shown and kept whole:
// only edits that make it worse are refused.
class Cp932Validator : public QValidator {
    Q_OBJECT
  public:
    explicit Cp932Validator(QObject* parent, int maxBytes = -1);
    State validate(QString& input, int& pos) const override;
    // The text the edit held before the change being validated.
    void SetCurrent(const QString& text) { m_current = text; }

  private:
    int m_maxBytes;
    QString m_current;
};
