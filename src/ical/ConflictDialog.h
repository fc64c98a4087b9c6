// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <vector>

#include "core/FolderSync.h"

class QComboBox;

// The days a sync found changed on both sides: the day, this side's text and the server's, and
// for each what to keep (this side's, the server's, or both joined). Nothing is kept until the
// user says so; "あとで" leaves every day as it is for a later sync.
class ConflictDialog : public QDialog {
    Q_OBJECT

  public:
    ConflictDialog(const std::vector<DayConflict>& conflicts, QWidget* parent);

    std::vector<ConflictChoice> Choices() const;

  private:
    std::vector<QByteArray> m_days;
    std::vector<QComboBox*> m_keeps;
};
