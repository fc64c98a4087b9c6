// SPDX-License-Identifier: MIT
// Writes the month starts of the Japanese lunisolar calendar (旧暦) for 1900 … 2100 as a C++
// source file, from libnova's ephemerides: ELP 2000-82B for the Moon and VSOP87 for the Sun,
// both as apparent geocentric ecliptic longitudes of date. With a second file name it also
// lists every new moon and 中気 it used, for a test that checks them against another library.
//   GenerateLunisolarTable OUTPUT_SOURCE [OUTPUT_EVENTS]
//
// The rules, as the Japanese almanac has them since 1873 (天保暦 on Japan Standard Time):
// - a month starts on the JST day of a new moon;
// - the 中気 are the instants the Sun's apparent longitude is a multiple of 30° (定気法);
// - the month holding 冬至 (270°) is month 11;
// - when 13 months lie between two months 11, the first of them without a 中気 is the leap
//   month and takes the number of the month before it. Naming each month by the 中気 it holds
//   instead breaks down where a month holds two and a neighbour none (1965, 1985, 2053): there
//   the months are simply counted on.
// Autumn 2033 to spring 2034 has three months without a 中気 and no numbering keeps 冬至 in
// month 11, 春分 in month 2, 夏至 in 5 and 秋分 in 8 together. The almanac publishers recommend
// keeping 冬至 in month 11 and the leap month after it, 閏11月 from 2033-12-22, which is what
// the rule above gives: only 12 months lie between 冬至 2032 and 冬至 2033 (the month from
// 2033-11-22 holds both 小雪 and 冬至), so the autumn month without a 中気 is no leap month,
// and the first month without one after 冬至 2033 is.
//
// ΔT (Terrestrial minus Universal Time) is Espenak and Meeus's polynomial model (2006, as
// NASA's eclipse predictions use it): fitted to the observed values up to 2005 and a parabola
// of the tidal slowing after that. The new moon of 2097-01-13 comes 38 s before JST midnight
// under it (about 196 s of ΔT), so that month starts on the 13th; a prediction of ΔT 38 s
// smaller would start it on the 14th.

#include <libnova/earth.h>
#include <libnova/lunar.h>
#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kSynodicMonth = 29.530588853;
constexpr double kTropicalYear = 365.242190;
// JST is UT + 9 h.
constexpr double kJstOffsetDays = 9.0 / 24.0;
// Julian day numbers of 1900-01-01 and 2100-12-31 (the civil days of the table).
constexpr long kFirstDay = 2415021;
constexpr long kLastDay = 2488434;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "GenerateLunisolarTable: %s\n", what);
    std::exit(1);
}

// Espenak and Meeus's ΔT in seconds for a decimal year, 1860 … 2150.
double DeltaTSeconds(double y) {
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * t * t * t * t + t * t * t * t * t / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// The decimal year of a Julian day, as the ΔT model takes it.
double DecimalYear(double jd) {
    return 2000.0 + (jd - 2451545.0) / 365.25;
}

// Universal Time of a Terrestrial Time instant (both Julian days).
double UniversalTime(double tt) {
    return tt - DeltaTSeconds(DecimalYear(tt)) / 86400.0;
}

// The Julian day number of the JST civil day an instant (UT) falls on.
long JstDay(double ut) {
    return static_cast<long>(std::floor(ut + 0.5 + kJstOffsetDays));
}

// An angle brought into [-180, 180).
double Wrapped(double degrees) {
    return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
}

// libnova gives both bodies' ecliptic longitudes on the fixed equinox of J2000 (with the
// nutation of the day added); the calendar needs them on the equinox of the day. They are
// taken through libnova's equatorial precession to the ecliptic of the day.
double OfDate(ln_lnlat_posn j2000, double tt) {
    constexpr double kJ2000 = 2451545.0;
    ln_equ_posn fixed{};
    ln_get_equ_from_ecl(&j2000, kJ2000, &fixed);
    ln_equ_posn ofDate{};
    ln_get_equ_prec2(&fixed, kJ2000, tt, &ofDate);
    ln_lnlat_posn ecliptic{};
    ln_get_ecl_from_equ(&ofDate, tt, &ecliptic);
    return ecliptic.lng;
}

// The Sun's apparent longitude, with the annual aberration (20.4898" at 1 au) that libnova's
// solar position leaves out.
double SunLongitude(double tt) {
    ln_lnlat_posn sun{};
    ln_get_solar_ecl_coords(tt, &sun);
    return OfDate(sun, tt) - 20.4898 / 3600.0 / ln_get_earth_solar_dist(tt);
}

double MoonLongitude(double tt) {
    ln_lnlat_posn moon{};
    ln_get_lunar_ecl_coords(tt, &moon, 0.0);
    return OfDate(moon, tt);
}

// The instant near the guess where f (an angle in degrees that grows about rate degrees a day)
// passes zero, to well under a second.
template <typename F>
double Root(F f, double guess, double rate) {
    double t = guess;
    for (int i = 0; i < 50; ++i) {
        const double step = Wrapped(f(t)) / rate;
        t -= step;
        if (std::fabs(step) < 1e-8) {
            return t;
        }
    }
    Fail("an instant did not converge");
}

struct Event {
    double tt;
    long day;  // JST civil day
};

std::vector<Event> NewMoons(double from, double to) {
    const double rate = 360.0 / kSynodicMonth;
    const auto elongation = [](double t) { return MoonLongitude(t) - SunLongitude(t); };
    std::vector<Event> moons;
    double guess = Root(elongation, from, rate);
    while (guess < to) {
        const double t = Root(elongation, guess, rate);
        if (!moons.empty() && t - moons.back().tt < kSynodicMonth / 2) {
            Fail("a new moon was found twice");
        }
        moons.push_back({t, JstDay(UniversalTime(t))});
        guess = t + kSynodicMonth;
    }
    return moons;
}

struct SolarTerm {
    Event event;
    int longitude;  // 0, 30, … 330
};

std::vector<SolarTerm> PrincipalTerms(double from, double to) {
    const double rate = 360.0 / kTropicalYear;
    std::vector<SolarTerm> terms;
    int longitude = static_cast<int>(std::floor(SunLongitude(from) / 30.0)) * 30;
    double guess = from;
    while (guess < to) {
        const auto offset = [longitude](double t) { return SunLongitude(t) - longitude; };
        const double t = Root(offset, guess, rate);
        if (t >= from) {
            terms.push_back({{t, JstDay(UniversalTime(t))}, longitude});
        }
        longitude = (longitude + 30) % 360;
        guess = t + kTropicalYear / 12;
    }
    return terms;
}

struct Month {
    long firstDay;
    std::vector<int> terms;  // the longitudes of the 中気 within it
    int number = 0;
    bool leap = false;
};

std::vector<Month> Months(const std::vector<Event>& moons, const std::vector<SolarTerm>& terms) {
    std::vector<Month> months;
    for (const Event& moon : moons) {
        months.push_back({moon.day, {}});
    }
    for (const SolarTerm& term : terms) {
        for (size_t i = 0; i + 1 < months.size(); ++i) {
            if (term.event.day >= months[i].firstDay && term.event.day < months[i + 1].firstDay) {
                months[i].terms.push_back(term.longitude);
            }
        }
    }
    return months;
}

bool HoldsWinterSolstice(const Month& month) {
    for (int longitude : month.terms) {
        if (longitude == 270) {
            return true;
        }
    }
    return false;
}

// Numbers the months between each two months 11; months outside the first and the last month
// 11 stay unnumbered (0).
void NumberMonths(std::vector<Month>& months) {
    std::vector<size_t> elevens;
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        if (HoldsWinterSolstice(months[i])) {
            elevens.push_back(i);
        }
    }
    for (size_t k = 0; k + 1 < elevens.size(); ++k) {
        const size_t a = elevens[k];
        const size_t b = elevens[k + 1];
        if (b - a != 12 && b - a != 13) {
            Fail("the months between two winter solstices are neither 12 nor 13");
        }
        months[a].number = 11;
        bool leapDue = b - a == 13;
        int number = 11;
        for (size_t i = a + 1; i < b; ++i) {
            if (leapDue && months[i].terms.empty()) {
                months[i].leap = true;
                leapDue = false;
            } else {
                number = number % 12 + 1;
            }
            months[i].number = number;
        }
        if (leapDue) {
            Fail("13 months between two winter solstices, but each holds a principal term");
        }
        months[b].number = 11;
    }
}

void WriteTable(const char* path, const std::vector<Month>& months) {
    // The months from the one holding the first day to the one after the last day, whose start
    // ends the one before it.
    size_t first = 0;
    while (first + 1 < months.size() && months[first + 1].firstDay <= kFirstDay) {
        ++first;
    }
    size_t last = first;
    while (last < months.size() && months[last].firstDay <= kLastDay) {
        ++last;
    }
    if (last >= months.size()) {
        Fail("the new moons end before the table does");
    }
    std::string text =
        "// SPDX-License-Identifier: MIT\n"
        "// Generated by tools/GenerateLunisolarTable from libnova's ephemerides; the test\n"
        "// \"lunisolartable\" regenerates it and fails when it differs.\n"
        "#include \"core/LunisolarTable.h\"\n"
        "\n"
        "// Each entry: the Julian day number of the month's first JST day << 5, the leap flag\n"
        "// << 4, and the month's number 1 … 12 (0 for the entry that only ends the last month).\n"
        "const std::uint32_t kLunarMonths[] = {\n";
    for (size_t i = first; i <= last; ++i) {
        const Month& month = months[i];
        if (i < last && month.number == 0) {
            Fail("a month of the table has no number");
        }
        const unsigned long entry = (static_cast<unsigned long>(month.firstDay) << 5) |
                                    (month.leap ? 16ul : 0ul) |
                                    (i < last ? static_cast<unsigned long>(month.number) : 0ul);
        char cell[32];
        std::snprintf(cell, sizeof cell, "%s%luu,", (i - first) % 8 == 0 ? "    " : " ", entry);
        text += cell;
        if ((i - first) % 8 == 7 || i == last) {
            text += "\n";
        }
    }
    const std::string count = std::to_string(last - first + 1);
    text += "};\nconst std::size_t kLunarMonthEntries = " + count + ";\n";
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        Fail("cannot write the table");
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        Fail("cannot write the table");
    }
    std::fprintf(stderr, "GenerateLunisolarTable: %s entries\n", count.c_str());
}

// One line per instant: kind (M new moon, T principal term with its longitude), the instant
// in TT and in UT as Julian days, and its JST day number.
void WriteEvents(const char* path, const std::vector<Event>& moons,
                 const std::vector<SolarTerm>& terms) {
    FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        Fail("cannot write the events");
    }
    for (const Event& moon : moons) {
        std::fprintf(out, "M 0 %.8f %.8f %ld\n", moon.tt, UniversalTime(moon.tt), moon.day);
    }
    for (const SolarTerm& term : terms) {
        std::fprintf(out, "T %d %.8f %.8f %ld\n", term.longitude, term.event.tt,
                     UniversalTime(term.event.tt), term.event.day);
    }
    if (std::fclose(out) != 0) {
        Fail("cannot write the events");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        Fail("usage: GenerateLunisolarTable OUTPUT_SOURCE [OUTPUT_EVENTS]");
    }
    // From the autumn of 1898 to the spring of 2102, so that a winter solstice lies on either
    // side of every day of the table.
    const double from = 2414560.5;
    const double to = 2489000.5;
    const std::vector<Event> moons = NewMoons(from, to);
    const std::vector<SolarTerm> terms = PrincipalTerms(from, to);
    std::vector<Month> months = Months(moons, terms);
    NumberMonths(months);
    WriteTable(argv[1], months);
    if (argc == 3) {
        WriteEvents(argv[2], moons, terms);
    }
    return 0;
}
