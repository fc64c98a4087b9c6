// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// What a screen reader says of a day beside its number: 「5月4日 月曜日 みどりの日 先勝 歯医者」,
// the holiday's name, the 六曜 and the schedule text each left out when the day has none (or
// they are not shown). CP932 like the texts it is built from; the schedule text's bytes are
// taken as they are.
QByteArray DayDescription(int month, int day, int weekday, const QByteArray& holidayName,
                          const QByteArray& scheduleText, const QByteArray& rokuyo = {});
