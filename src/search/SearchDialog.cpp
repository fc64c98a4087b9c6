// SPDX-License-Identifier: MIT
#include "search/SearchDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each result row carries its year and month as numbers under these roles in column 0, so choosing
// a row never has to parse the date shown. Search writes them and ChooseItem reads them back; both
// must use the same column and roles.
constexpr int kYearRole = Qt::UserRole;
constexpr int kMonthRole = Qt::UserRole + 1;

}  // namespace

// The widgets are children of the dialog, so Qt deletes them with it. The list stays empty until
// Search runs, from Enter in the field, the button or an outside call.
SearchDialog::SearchDialog(const QByteArray& folder, QWidget* parent)
    : QDialog(parent),
      m_folder(folder),
      m_query(new QLineEdit(this)),
      m_results(new QTreeWidget(this)),
      m_count(new QLabel(this)),
      m_files(new QLabel(this)) {
    setWindowTitle(QStringLiteral("予定の検索"));
    auto* searchButton = new QPushButton(QStringLiteral("検索"), this);
    auto* queryLabel = new QLabel(QStringLiteral("検索する文字(&T):"), this);
    // With the buddy set, Alt+T from the label's "&T" moves the focus to the field.
    queryLabel->setBuddy(m_query);
    m_query->setAccessibleName(QStringLiteral("検索する文字"));
    m_results->setHeaderLabels({QStringLiteral("日付"), QStringLiteral("予定")});
    m_results->setRootIsDecorated(false);
    m_results->setAccessibleName(QStringLiteral("検索結果"));
    m_results->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Lets eventFilter see the list's key presses before the list handles them.
    m_results->installEventFilter(this);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* closeButton = close->button(QDialogButtonBox::Close);
    closeButton->setText(QStringLiteral("閉じる"));

    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(queryLabel);
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(searchButton);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(m_count);
    countRow->addStretch();
    countRow->addWidget(m_files);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(queryRow);
    layout->addWidget(m_results, 1);
    layout->addLayout(countRow);
    layout->addWidget(close);
    resize(560, 400);

    // Enter in the field searches and Enter on a result shows its month: no button is the
    // default, so Enter never closes the window and loses the typed text. Esc closes it.
    searchButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    closeButton->setDefault(false);
    connect(m_query, &QLineEdit::returnPressed, this, &SearchDialog::Search);
    connect(searchButton, &QPushButton::clicked, this, &SearchDialog::Search);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ChooseItem(item); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Replaces the whole list on each call. The search runs to its end before the old rows are
// cleared, and the window handles no input meanwhile.
void SearchDialog::Search() {
    const ScheduleSearchResult result = SearchSchedules(m_folder, m_query->text());
    m_results->clear();
    QList<QTreeWidgetItem*> items;
    // Newest first.
    for (auto match = result.matches.rbegin(); match != result.matches.rend(); ++match) {
        auto* item = new QTreeWidgetItem({MatchDateText(*match), match->text});
        item->setData(0, kYearRole, match->month.year);
        item->setData(0, kMonthRole, match->month.month);
        items.append(item);
    }
    // The rows are built without a parent and handed over in one call; from here the tree owns
    // them, and the next clear() deletes them.
    m_results->addTopLevelItems(items);
    // The newest match becomes the current row, so Enter in the list works without picking a row
    // first.
    if (!items.isEmpty()) {
        m_results->setCurrentItem(items.front());
    }
    // Counts matches, not months: two matches in the same month make two rows and count as 2.
    m_count->setText(QStringLiteral("%1 件").arg(result.matches.size()));
    m_files->setText(QStringLiteral("%1 個の月のファイルを読みました").arg(result.filesRead));
}

// Accepts null because the list has no current row after a search without matches; Enter then does
// nothing.
void SearchDialog::ChooseItem(QTreeWidgetItem* item) {
    if (item != nullptr) {
        emit monthChosen(item->data(0, kYearRole).toInt(), item->data(0, kMonthRole).toInt());
    }
}

// Return and the keypad's Enter are separate key codes, so both are tested. Returning true ends
// the event here, and neither the list nor the dialog acts on the key; everything else takes the
// base class's path.
bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseItem(m_results->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
