// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QObject>

#include <array>

#include "core/ChangeTracking.h"
#include "core/DataFile.h"
#include "core/GridCells.h"

// The schedule texts of a month, one per grid cell (not per day), CP932 bytes.
using MonthTexts = std::array<QByteArray, kGridCells>;

// The month the calendar shows: its year and month as confirmed, its 37 cell texts, what was
// found of its file when it was loaded, and the change-tracking state. The grid, printing, the
// recovery file, search and export read the month here, never from a widget; whoever changes it
// changes it here, and the views follow the signals.
class MonthModel : public QObject {
    Q_OBJECT

  public:
    // The year and month as confirmed: the month file is named after them even when the month is
    // outside 1–12 (FNo200613), and GridMonth is what the grid lays out then.
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    // The month the day numbers are laid out for: the shown month, or 0 (no days) for one outside
    // 0–12.
    int GridMonth() const { return m_month >= 0 && m_month <= 12 ? m_month : 0; }
    const MonthTexts& Texts() const { return m_texts; }
    // The text of a cell; empty for a cell outside the grid.
    QByteArray Text(int cell) const;
    const DataFileLoad& FileLoad() const { return m_fileLoad; }
    ChangeTracking& Tracking() { return m_tracking; }
    const ChangeTracking& Tracking() const { return m_tracking; }

    // Another month is shown: its texts are empty and nothing of its file is known yet.
    void ShowMonth(int year, int month);
    void SetText(int cell, const QByteArray& text);
    void SetTexts(const MonthTexts& texts);
    // What loading (or saving) the shown month's file found; the save compares with it.
    void SetFileLoad(const DataFileLoad& load) { m_fileLoad = load; }
    // A change that arrives from elsewhere (a sync): the texts go into the month when it is the
    // one shown and has no unsaved texts, which they would overwrite; false, and nothing
    // changes, otherwise.
    bool WriteTextsWhenSaved(int year, int month, const MonthTexts& texts);

  signals:
    // The year and month changed (and the texts with them).
    void MonthShown();
    // Texts of cells first … last changed.
    void TextsChanged(int first, int last);

  private:
    int m_year = 0;
    int m_month = 0;
    MonthTexts m_texts;
    DataFileLoad m_fileLoad;
    ChangeTracking m_tracking;
};
