// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <vector>

#include "platform/Control.h"
#include "platform/DialogTemplate.h"

class Cp932Validator;

// A drop-down combo box with an edit field, unsorted. Its text is the edit field's. As on Win32,
// adding or deleting list items leaves the edit field alone, typing clears the current
// selection, an added item's text ends at its first NUL byte, and selecting an item puts the
// item's text into the edit field. Typing stops at kMaxTypedBytes of CP932; a longer text set by
// the program is kept whole, and shown whole up to kMaxShownBytes (the edit field holds no more).
class ComboBoxControl : public QComboBox, public Control {
    Q_OBJECT
  public:
    static constexpr int kMaxTypedBytes = 64;
    // Qt's edit field holds at most 32767 characters, and a CP932 byte is at most one.
    static constexpr int kMaxShownBytes = 32767;

    ComboBoxControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent);
    QWidget* Widget() override { return this; }
    QByteArray Text() const override;
    void SetText(const QByteArray& bytes) override;

    // kNoItem stands for no item: nothing selected, or an index that is no item.
    static constexpr int kNoItem = -1;
    // Appends an item; returns its index.
    int AddItem(const QByteArray& text);
    // Returns the number of items left, or kNoItem for an index that is no item.
    int DeleteItem(int index);
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    int Selection() const { return m_selection >= 0 ? m_selection : kNoItem; }
    // Selects the item and shows its text; for an index that is no item, selects none, empties
    // the edit field and returns kNoItem.
    int Select(int index);

  private:
    void ShowEditText(const QByteArray& bytes);
    // Shows the bytes again only where changing the list changed the edit field's text.
    void KeepEditText(const QByteArray& bytes);
    // Selects m_selection in Qt's combo box after the list changed.
    void KeepSelection();
    void Choose(int index);

    KeptText m_text;
    std::vector<QByteArray> m_items;
    int m_selection = -1;
    Cp932Validator* m_validator;
};
