// SPDX-License-Identifier: MIT
#include "platform/ComboBoxControl.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "core/Text.h"
#include "platform/Cp932Validator.h"
#include "platform/Dialog.h"

ComboBoxControl::ComboBoxControl(CDialog* dialog, const ControlTemplate& t, QWidget* parent)
    : QComboBox(parent), Control(dialog, t.id) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    // An empty combo box without a placeholder selects the first item added and writes that
    // item's text over the edit field, which then has to be laid out anew; with one it selects
    // nothing. An editable combo box never shows its placeholder.
    setPlaceholderText(QStringLiteral(" "));
    m_validator = new Cp932Validator(lineEdit(), kMaxTypedBytes);
    lineEdit()->setValidator(m_validator);
    connect(lineEdit(), &QLineEdit::textChanged, m_validator, &Cp932Validator::SetCurrent);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_selection = -1; });
    // Qt selects the item that equals the typed text once editing finishes (the focus leaves);
    // here typed text stays unselected.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, [this](int index) { Choose(index); });
}

QByteArray ComboBoxControl::Text() const {
    return m_text.Read(lineEdit()->text());
}

void ComboBoxControl::SetText(const QByteArray& bytes) {
    ShowEditText(bytes);
}

void ComboBoxControl::ShowEditText(const QByteArray& bytes) {
    // A text longer than the field holds shows its start and reads back whole while unedited.
    m_text.SetShowingPrefix(bytes, kMaxShownBytes);
    // The validator judges edits against the text as set, so it learns the text first.
    m_validator->SetCurrent(m_text.Shown());
    m_validator->SetShowsCutText(m_text.IsCut());
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(m_text.Shown());
}

void ComboBoxControl::KeepSelection() {
    // Qt clears the edit field on any setCurrentIndex(-1), even one that changes nothing.
    if (currentIndex() != m_selection) {
        setCurrentIndex(m_selection);
    }
}

void ComboBoxControl::KeepEditText(const QByteArray& bytes) {
    // Laying a long text out again costs far more than comparing it, and a list of a hundred
    // items would lay it out a hundred times.
    if (lineEdit()->text() != m_text.Shown()) {
        ShowEditText(bytes);
    }
}

void ComboBoxControl::Choose(int index) {
    m_selection = index;
    ShowEditText(index >= 0 ? m_items[static_cast<std::size_t>(index)] : QByteArray());
}

int ComboBoxControl::AddItem(const QByteArray& text) {
    const QByteArray item(text.constData());
    const QByteArray kept = Text();
    m_items.push_back(item);
    {
        const QSignalBlocker blocker(this);
        addItem(FromCp932(item));
        KeepSelection();
    }
    KeepEditText(kept);
    return static_cast<int>(m_items.size() - 1);
}

int ComboBoxControl::DeleteItem(int index) {
    if (index < 0 || index >= ItemCount()) {
        return kNoItem;
    }
    const QByteArray kept = Text();
    m_items.erase(m_items.begin() + index);
    if (m_selection == index) {
        m_selection = -1;
    } else if (m_selection > index) {
        --m_selection;
    }
    {
        const QSignalBlocker blocker(this);
        removeItem(index);
        KeepSelection();
    }
    KeepEditText(kept);
    return ItemCount();
}

int ComboBoxControl::Select(int index) {
    if (index < 0 || index >= ItemCount()) {
        Choose(-1);
        return kNoItem;
    }
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    Choose(index);
    return index;
}
