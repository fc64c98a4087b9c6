// SPDX-License-Identifier: MIT
#include "core/MonthModel.h"

QByteArray MonthModel::Text(int cell) const {
    return cell >= 0 && cell < kGridCells ? m_texts[static_cast<std::size_t>(cell)] : QByteArray();
}

// Texts and load state are cleared before the signal, so its receivers see the new month with
// empty cells; the month's texts have to be set afterwards.
void MonthModel::ShowMonth(int year, int month) {
    m_year = year;
    m_month = month;
    m_texts = {};
    m_fileLoad = {};
    emit MonthShown();
}

void MonthModel::SetText(int cell, const QByteArray& text) {
    if (cell < 0 || cell >= kGridCells) {
        return;
    }
    QByteArray& kept = m_texts[static_cast<std::size_t>(cell)];
    // An equal text emits no signal.
    if (kept == text) {
        return;
    }
    kept = text;
    emit TextsChanged(cell, cell);
}

void MonthModel::SetTexts(const MonthTexts& texts) {
    m_texts = texts;
    // Reports the whole grid, first to last cell, without comparing texts.
    emit TextsChanged(0, kGridCells - 1);
}

bool MonthModel::WriteTextsWhenSaved(int year, int month, const MonthTexts& texts) {
    // Refuses, changing nothing, when another month is shown or unsaved texts would be
    // overwritten.
    if (year != m_year || month != m_month || HasUnsavedTexts(m_tracking)) {
        return false;
    }
    SetTexts(texts);
    return true;
}
