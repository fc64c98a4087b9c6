// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <optional>

// Every exported or published day carries a UID that stays the same at every export, so that a
// calendar importing the file again updates its events instead of adding them twice. The UID is
// made of the date and a random id of the data folder, kept in a file beside the month files:
// two folders never share UIDs, and nothing of the host or the user goes into them.

inline constexpr char kCalendarIdFileName[] = "calendar-id";

// The folder's id (32 lowercase hex digits), made and saved the first time. Empty when the file
// cannot be made or holds no id: a damaged id file is left as it is, since replacing it would
// give every day a new UID and duplicate the events in every calendar that has them.
std::optional<QByteArray> LoadOrCreateCalendarId(const QByteArray& folder);

// "okurimo-<id>-20060502": letters, digits and '-' only, so it also names a resource on a
// calendar server.
QByteArray DayUid(const QByteArray& calendarId, int year, int month, int day);
// The same, in `uid`, which keeps its room from day to day.
void SetDayUid(QByteArray& uid, const QByteArray& calendarId, int year, int month, int day);
