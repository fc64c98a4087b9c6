#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen-reader user hears: the journeys of journeys.py, each in a fresh data folder
with the calendar program started anew, driven by keys on the session's display while Orca
speaks into a file; each step's utterances are compared with the ones expected.

    run_journeys.py PROGRAM [--record] [NAME...]

PROGRAM is okurimo_spoken of the build. --record prints what is said instead of comparing.
Exits 77 (skipped) when a mechanism the session needs is missing from the system."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from journeys import JOURNEYS, TODAY  # noqa: E402
from speaking_session import SpeakingSession, Unavailable, missing_mechanism  # noqa: E402

SKIP = 77


def run_journey(session, program, journey, record):
    data = session.path("data-" + journey.name)
    os.makedirs(data)
    for name, content in journey.files.items():
        with open(os.path.join(data, name), "wb") as f:
            f.write(content)
    since = len(session.utterances())
    process = session.spawn_program([program, TODAY], data, "program")
    failures = []
    try:
        opened = session.settle(since, until=lambda said: any(journey.window_title in u
                                                              for u in said))
        if not any(journey.window_title in u for u in opened):
            return [f"the window was not announced; heard {opened!r}"]
        # The pointer is kept off the window, where a menu opening under it could take it for a
        # click.
        session.xdotool("mousemove", "--sync", "1270", "1010")
        for step in journey.steps:
            since = len(session.utterances())
            step_started = time.monotonic()
            step.act(session)
            said = session.settle(since, until=None if record else step.heard)
            took = time.monotonic() - step_started
            if record:
                print(f"  {step.label}: {said!r} ({took:.1f} s)")
            elif not step.heard(said):
                failures.append(f"{step.label}: expected {step.expected!r}, heard {said!r} "
                                f"({took:.1f} s)")
                break
    finally:
        process.terminate()
        try:
            process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return failures


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    record = "--record" in argv[2:]
    chosen = [a for a in argv[2:] if not a.startswith("--")]
    missing = missing_mechanism()
    if missing is not None:
        print(f"SKIP: {missing}")
        return SKIP
    journeys = [j for j in JOURNEYS if not chosen or j.name in chosen]
    failed = 0
    try:
        with SpeakingSession() as session:
            for journey in journeys:
                started = time.monotonic()
                failures = run_journey(session, program, journey, record)
                took = time.monotonic() - started
                if failures:
                    failed += 1
                    print(f"FAIL {journey.name} ({took:.1f} s)")
                    for failure in failures:
                        print("    " + failure)
                elif not record:
                    print(f"PASS {journey.name} ({took:.1f} s)")
            if failed:
                print("--- the end of Orca's debug log:")
                print(session.orca_log_tail())
    except Unavailable as reason:
        print(f"FAIL: {reason}")
        return 1
    print(f"{len(journeys) - failed} of {len(journeys)} journeys as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
