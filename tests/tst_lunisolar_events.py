# SPDX-License-Identifier: MIT
# Checks the new moons and principal terms (中気) the lunisolar table was made from against a
# second ephemeris, PyEphem's: every instant within 10 minutes of a JST midnight must fall on
# the same JST day, and every instant must agree to within a minute. Both sides are compared on
# Terrestrial Time (PyEphem's Universal Time plus its own ΔT), then carried to Universal Time
# with the table's ΔT, so that the check is about the ephemerides, not the ΔT prediction.
#   tst_lunisolar_events.py EVENTS_FILE
import math
import sys

try:
    import ephem
except ImportError:
    print("SKIP: Debian's python3-ephem is not installed (scripts/bootstrap installs it)")
    sys.exit(77)

NEAR_MIDNIGHT = 10.0 / 1440.0  # days
AGREEMENT = 60.0 / 86400.0  # days
DUBLIN_OFFSET = 2415020.0  # PyEphem counts days from 1899-12-31 12:00


def sun_longitude(date):
    sun = ephem.Sun(date)
    return ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=date), epoch=date).lon


def principal_term(ut, degrees):
    """PyEphem's instant (UT, Julian day) near ut when the Sun's longitude is degrees."""
    target = math.radians(degrees)
    t = ut - DUBLIN_OFFSET
    for _ in range(30):
        delta = (sun_longitude(ephem.Date(t)) - target + math.pi) % (2 * math.pi) - math.pi
        step = delta / (2 * math.pi) * 365.2422
        t -= step
        if abs(step) < 1e-7:
            break
    return t + DUBLIN_OFFSET


def new_moon(ut):
    return float(ephem.next_new_moon(ephem.Date(ut - DUBLIN_OFFSET - 2.0))) + DUBLIN_OFFSET


def terrestrial(ut):
    return ut + ephem.delta_t(ephem.Date(ut - DUBLIN_OFFSET)) / 86400.0


def jst_day(ut):
    return math.floor(ut + 0.5 + 9.0 / 24.0)


def main():
    failures = []
    checked = 0
    worst = 0.0
    with open(sys.argv[1], encoding="ascii") as events:
        for line in events:
            kind, degrees, tt, ut, day = line.split()
            tt, ut, day = float(tt), float(ut), int(day)
            delta_t = tt - ut
            other_ut = new_moon(ut) if kind == "M" else principal_term(ut, int(degrees))
            # PyEphem's instant with the table's ΔT.
            other = terrestrial(other_ut) - delta_t
            worst = max(worst, abs(other - ut))
            name = "new moon" if kind == "M" else "principal term %s°" % degrees
            if abs(other - ut) > AGREEMENT:
                failures.append("%s at JD %.5f: PyEphem differs by %.0f s"
                                % (name, ut, (other - ut) * 86400))
            fraction = (ut + 0.5 + 9.0 / 24.0) % 1.0
            if min(fraction, 1.0 - fraction) < NEAR_MIDNIGHT:
                checked += 1
                if jst_day(other) != day:
                    failures.append("%s at JD %.5f (%.0f s from JST midnight): PyEphem "
                                    "puts it on another day" % (name, ut,
                                    min(fraction, 1 - fraction) * 86400))
    print("%d instants near JST midnight checked; largest difference %.1f s"
          % (checked, worst * 86400))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
