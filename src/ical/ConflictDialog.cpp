// SPDX-License-Identifier: MIT
#include "ical/ConflictDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Text.h"

namespace {

// Shows the conflicting days in a table, one row each, with a combo box in the last column for
// what to keep. The constructor fills m_days and m_keeps side by side, so index i means row i in
// both, and Choices pairs them again. The enumerators are the column indexes from left to right;
// kColumns has to stay last because it is their count.
enum Column { kDay, kHere, kThere, kKeep, kColumns };

// The day comes as eight digits, and toInt drops leading zeros: "20060502" is shown as 2006/5/2.
QString ShownDay(const QByteArray& day) {
    return QStringLiteral("%1/%2/%3")
        .arg(day.left(4).toInt())
        .arg(day.mid(4, 2).toInt())
        .arg(day.right(2).toInt());
}

QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text.isEmpty() ? QStringLiteral("（なし）") : text);
    // Without the editable flag the texts can be selected but not changed in the table.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

ConflictDialog::ConflictDialog(const std::vector<DayConflict>& conflicts, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("CalDAV と同期：両方で変わった日"));
    auto* layout = new QVBoxLayout(this);
    auto* label =
        new QLabel(QStringLiteral("次の日は、この PC とサーバーの両方で変更されていました。"
                                  "日ごとに残す方を選んでください。"),
                   this);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* table = new QTableWidget(static_cast<int>(conflicts.size()), kColumns, this);
    table->setHorizontalHeaderLabels({QStringLiteral("日付"), QStringLiteral("この PC"),
                                      QStringLiteral("サーバー"), QStringLiteral("残す")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(kHere, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(kThere, QHeaderView::Stretch);
    table->setAccessibleName(QStringLiteral("両方で変わった日"));
    for (int row = 0; row < static_cast<int>(conflicts.size()); ++row) {
        const DayConflict& conflict = conflicts[static_cast<size_t>(row)];
        table->setItem(row, kDay, ReadOnly(ShownDay(conflict.day)));
        table->setItem(row, kHere, ReadOnly(FromCp932(conflict.here)));
        table->setItem(row, kThere, ReadOnly(FromCp932(conflict.there)));
        auto* keep = new QComboBox(table);
        // The choice travels as item data, so Choices does not depend on the wording or order of
        // the entries. The first entry added becomes the current one: a row left untouched means
        // Here.
        keep->addItem(QStringLiteral("この PC の方"), static_cast<int>(ConflictKeep::Here));
        keep->addItem(QStringLiteral("サーバーの方"), static_cast<int>(ConflictKeep::There));
        keep->addItem(QStringLiteral("両方をつなぐ"), static_cast<int>(ConflictKeep::Both));
        keep->setAccessibleName(QStringLiteral("%1 に残す方").arg(ShownDay(conflict.day)));
        table->setCellWidget(row, kKeep, keep);
        m_days.push_back(conflict.day);
        // The table owns the box, so this pointer must not be deleted here.
        m_keeps.push_back(keep);
    }
    table->resizeColumnToContents(kDay);
    table->resizeColumnToContents(kKeep);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("決定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("あとで"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 300);
}

// Returns the rows in the order of the conflicts. It does not look at how the dialog was closed,
// so the caller has to check for acceptance first.
std::vector<ConflictChoice> ConflictDialog::Choices() const {
    std::vector<ConflictChoice> choices;
    for (size_t i = 0; i < m_days.size(); ++i) {
        choices.push_back(
            {m_days[i], static_cast<ConflictKeep>(m_keeps[i]->currentData().toInt())});
    }
    return choices;
}
