// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Win.h"

class CDialog;
class QWidget;

// What every control widget of the window layer offers its dialog: its ID and its text as CP932
// bytes; each kind adds typed calls of its own for the typed window objects (CComboBox, CButton,
// CSpinButtonCtrl). Only platform/ sees this.
class Control {
  public:
    Control(CDialog* dialog, int id) : m_dialog(dialog), m_id(id) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Id() const { return m_id; }
    CDialog* Dialog() const { return m_dialog; }
    virtual QWidget* Widget() = 0;

    virtual QByteArray Text() const = 0;
    virtual void SetText(const QByteArray& bytes) = 0;
    // Reports a focus gain that Qt could not deliver yet (the window is not shown or active).
    virtual void ReportFocus() {}

  private:
    CDialog* m_dialog;
    int m_id;
};

// The bytes last set beside the text shown for them: reading hands the bytes back while the
// shown text is unchanged, so a text round-trips byte for byte even where it is not valid CP932.
class KeptText {
  public:
    void Set(const QByteArray& bytes) {
        m_bytes = bytes;
        m_shown = FromBytes(bytes);
        m_cut = false;
    }
    // For a text that is shown but never edited: only its first maxBytes bytes (cut between
    // characters) are turned into text to show, however long it is.
    void SetShowingPrefix(const QByteArray& bytes, qsizetype maxBytes);
    const QString& Shown() const { return m_shown; }
    // Whether only the start of the bytes is shown.
    bool IsCut() const { return m_cut; }
    QByteArray Read(const QString& current) const;

  private:
    static QString FromBytes(const QByteArray& bytes);
    QByteArray m_bytes;
    QString m_shown;
    bool m_cut = false;
};
