// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/Today.h"
#include "platform/Bitmap.h"
#include "platform/Win.h"

class MonthModel;

// What the calendar window's appearance (CalendarAppearance) needs of the window: the month it
// shows and today, which the colours follow, the picture of the window for the screen copy, and
// its message boxes.
class AppearanceWindow {
  public:
    virtual ~AppearanceWindow() = default;

    virtual const MonthModel& ShownMonthModel() const = 0;
    virtual LocalDate TodayDate() const = 0;
    // The whole window as the user sees it (CWindowDC); empty for a window that does not exist.
    virtual CBitmap WindowPicture() const = 0;
    // A message box owned by the window: OK or Yes/No; returns IDOK, IDYES or IDNO.
    virtual int Tell(const QByteArray& text, const QByteArray& caption, UINT type) = 0;
};
