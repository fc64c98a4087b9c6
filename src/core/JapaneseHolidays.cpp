// SPDX-License-Identifier: MIT
#include "core/JapaneseHolidays.h"

#include <QDate>
#include <cmath>

namespace {

const QDate kLawInForce(1948, 7, 20);
const QDate kLastComputedDay(2099, 12, 31);
// A Sunday holiday gives the next day off from here on.
const QDate kSubstituteRuleStart(1973, 4, 12);
// A day between two holidays is a day off from here on.
const QDate kBetweenHolidaysRuleStart(1985, 12, 27);
// From here on a Sunday holiday gives the nearest following day that is no holiday itself, and
// a day between two holidays is off even on a Sunday.
const QDate kRevisionOf2007(2007, 1, 1);

constexpr int kFirstYear = 1948;
constexpr int kLastYear = 2099;

// The equinox formula for 1948–2099 in double precision. The leap term is the floor of
// (Y − 1980) / 4, which for the years before 1980 is not what int division (toward zero) gives;
// only the total then has its fraction dropped, and it is positive here.
int EquinoxDay(double constant, int year) {
    const double sinceBase = year - 1980;
    return static_cast<int>(
        std::floor(constant + 0.242194 * sinceBase - std::floor(sinceBase / 4)));
}

const char8_t* VernalEquinoxName(int year) {
    return year > kLastPublishedEquinoxYear ? u8"春分の日（予定）" : u8"春分の日";
}

const char8_t* AutumnalEquinoxName(int year) {
    return year > kLastPublishedEquinoxYear ? u8"秋分の日（予定）" : u8"秋分の日";
}

// The 「国民の祝日」 of the date, together with the one-off days their own laws made; these
// are the days that can start a substitute and that flank a day between holidays. The years
// of the Olympic Games moved three holidays by their own law and left their usual dates plain.
const char8_t* NationalHoliday(const QDate& date) {
    if (date < kLawInForce || date > kLastComputedDay) {
        return nullptr;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    const bool monday = date.dayOfWeek() == Qt::Monday;
    const auto nthMonday = [monday, day](int n) { return monday && (day - 1) / 7 == n - 1; };
    const bool olympicYear = year == 2020 || year == 2021;

    switch (month) {
        case 1:
            if (day == 1) {
                return u8"元日";
            }
            if (year <= 1999 ? day == 15 : nthMonday(2)) {
                return u8"成人の日";
            }
            return nullptr;
        case 2:
            if (day == 11 && year >= 1967) {
                return u8"建国記念の日";
            }
            if (day == 23 && year >= 2020) {
                return u8"天皇誕生日";
            }
            if (year == 1989 && day == 24) {
                return u8"大喪の礼";
            }
            return nullptr;
        case 3:
            return day == EquinoxDay(20.8431, year) ? VernalEquinoxName(year) : nullptr;
        case 4:
            if (day == 29) {
                return year <= 1988 ? u8"天皇誕生日" : year <= 2006 ? u8"みどりの日" : u8"昭和の日";
            }
            if (year == 1959 && day == 10) {
                return u8"結婚の儀";
            }
            return nullptr;
        case 5:
            if (day == 3) {
                return u8"憲法記念日";
            }
            if (day == 4 && year >= 2007) {
                return u8"みどりの日";
            }
            if (day == 5) {
                return u8"こどもの日";
            }
            if (year == 2019 && day == 1) {
                return u8"天皇の即位の日";
            }
            return nullptr;
        case 6:
            return year == 1993 && day == 9 ? u8"結婚の儀" : nullptr;
        case 7:
            if (olympicYear) {
                const int marineDay = year == 2020 ? 23 : 22;
                return day == marineDay       ? u8"海の日"
                       : day == marineDay + 1 ? u8"スポーツの日"
                                              : nullptr;
            }
            if (year >= 1996 && (year <= 2002 ? day == 20 : nthMonday(3))) {
                return u8"海の日";
            }
            return nullptr;
        case 8: {
            const int mountainDay = year == 2020 ? 10 : year == 2021 ? 8 : 11;
            return year >= 2016 && day == mountainDay ? u8"山の日" : nullptr;
        }
        case 9:
            if (year >= 1966 && (year <= 2002 ? day == 15 : nthMonday(3))) {
                return u8"敬老の日";
            }
            return day == EquinoxDay(23.2488, year) ? AutumnalEquinoxName(year) : nullptr;
        case 10:
            if (year == 2019 && day == 22) {
                return u8"即位礼正殿の儀";
            }
            if (!olympicYear && year >= 1966 && (year <= 1999 ? day == 10 : nthMonday(2))) {
                return year <= 2019 ? u8"体育の日" : u8"スポーツの日";
            }
            return nullptr;
        case 11:
            if (day == 3) {
                return u8"文化の日";
            }
            if (day == 23) {
                return u8"勤労感謝の日";
            }
            if (year == 1990 && day == 12) {
                return u8"即位礼正殿の儀";
            }
            return nullptr;
        case 12:
            return day == 23 && year >= 1989 && year <= 2018 ? u8"天皇誕生日" : nullptr;
        default:
            return nullptr;
    }
}

// For a date that is no 「国民の祝日」: whether a Sunday holiday makes it off. Until 2006 only
// the day right after the Sunday is; from 2007 the first day after it that is no holiday, which
// puts the substitute for a Sunday 5/3 or 5/4 on 5/6.
bool IsSubstituteHoliday(const QDate& date) {
    const QDate dayBefore = date.addDays(-1);
    for (QDate before = dayBefore; NationalHoliday(before); before = before.addDays(-1)) {
        if (before.dayOfWeek() == Qt::Sunday) {
            return before >= kRevisionOf2007 ||
                   (before == dayBefore && before >= kSubstituteRuleStart);
        }
    }
    return false;
}

// For a date that is neither a 「国民の祝日」 nor a substitute: whether it lies between two of
// them. Until 2006 a Sunday did not count (nor a substitute, already ruled out).
bool IsBetweenHolidays(const QDate& date) {
    if (date < kBetweenHolidaysRuleStart) {
        return false;
    }
    if (date < kRevisionOf2007 && date.dayOfWeek() == Qt::Sunday) {
        return false;
    }
    return NationalHoliday(date.addDays(-1)) && NationalHoliday(date.addDays(1));
}

}  // namespace

const char8_t* HolidayName(int year, int month, int day) {
    // The year is checked first so that no int reaches the date arithmetic unbounded.
    if (year < kFirstYear || year > kLastYear) {
        return nullptr;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || date < kLawInForce) {
        return nullptr;
    }
    if (const char8_t* name = NationalHoliday(date)) {
        return name;
    }
    if (IsSubstituteHoliday(date)) {
        return u8"振替休日";
    }
    if (IsBetweenHolidays(date)) {
        return u8"国民の休日";
    }
    return nullptr;
}

MonthHolidays HolidaysOfMonth(int year, int month) {
    MonthHolidays holidays;
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) {
        return holidays;
    }
    const int days = QDate(year, month, 1).daysInMonth();
    for (int day = 1; day <= days; ++day) {
        holidays.names[static_cast<std::size_t>(day - 1)] = HolidayName(year, month, day);
    }
    return holidays;
}
