// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/Today.h"
#include "platform/Win.h"

class MonthModel;
class QWidget;

// The calendar window as a feature's window-menu item sees it: the window its dialogs belong
// to, message boxes through the Ui, the month it shows, and the two things a feature asks of
// it. A feature needs nothing else of the window, so an item is tested against a fake one.
class FeatureWindow {
  public:
    virtual ~FeatureWindow() = default;

    // The parent of a feature's own dialogs.
    virtual QWidget* Widget() const = 0;
    // A modal message box owned by the window: no icon, OK or Yes/No, with no caption the
    // application's title. Returns IDOK, IDYES or IDNO.
    virtual int MessageBox(const QByteArray& text, const QByteArray& caption = {},
                           UINT type = MB_OK) = 0;

    // The month shown: its year and month, its cell texts as shown (saved or not) and whether
    // texts are unsaved.
    virtual const MonthModel& Month() const = 0;
    // The shown month for a change that comes from elsewhere (a sync): made through the model's
    // WriteTextsWhenSaved, which leaves a month with unsaved texts as it is; the grid follows.
    virtual MonthModel& WritableMonth() = 0;
    virtual LocalDate Today() const = 0;

    // Shows another month as typing it into the edits and pressing the confirm button does,
    // refused the same way while texts are unsaved.
    virtual void GoToMonth(int year, int month) = 0;
    // What marks a day or the date (the holidays, the era, the 六曜) changed: the window shows it
    // again, the banner, tooltips, colours and what screen readers read.
    virtual void DayMarksChanged() = 0;
};
