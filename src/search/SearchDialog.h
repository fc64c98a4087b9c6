// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDialog>

#include "core/ScheduleSearch.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The search over every month of the data folder: a text, the matches newest first, and a way
// to the month of a match. It only reads files.
class SearchDialog : public QDialog {
    Q_OBJECT

  public:
    explicit SearchDialog(const QByteArray& folder, QWidget* parent = nullptr);

    // Runs the search for the field's text and lists what it found.
    void Search();

  signals:
    // A match was chosen (double-click or Enter): the calendar is to show that month.
    void monthChosen(int year, int month);

  private:
    void ChooseItem(QTreeWidgetItem* item);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QByteArray m_folder;
    QLineEdit* m_query;
    QTreeWidget* m_results;
    QLabel* m_count;
    QLabel* m_files;
};
