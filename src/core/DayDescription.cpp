// SPDX-License-Identifier: MIT
#include "core/DayDescription.h"

#include <array>

#include "core/Text.h"

// Joins the parts in a fixed order, each optional one bringing its own leading space, so that a
// day with none of them ends at the weekday with no trailing blank.
QByteArray DayDescription(int month, int day, int weekday, const QByteArray& holidayName,
                          const QByteArray& scheduleText, const QByteArray& rokuyo) {
    static const std::array<QByteArray, 7> kWeekdays{mb(u8"日曜日"), mb(u8"月曜日"), mb(u8"火曜日"),
                                                     mb(u8"水曜日"), mb(u8"木曜日"), mb(u8"金曜日"),
                                                     mb(u8"土曜日")};
    // The weekday runs from 0 for Sunday to 6 for Saturday; at() throws for anything else, a
    // negative one included, which the cast turns into a huge index.
    QByteArray description = QByteArray::number(month) + mb(u8"月") + QByteArray::number(day) +
                             mb(u8"日") + ' ' + kWeekdays.at(static_cast<std::size_t>(weekday));
    if (!holidayName.isEmpty()) {
        description += ' ' + holidayName;
    }
    if (!rokuyo.isEmpty()) {
        description += ' ' + rokuyo;
    }
    if (!scheduleText.isEmpty()) {
        description += ' ' + scheduleText;
    }
    return description;
}
