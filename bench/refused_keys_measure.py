#!/usr/bin/env python3
"""How soon the programs catch up after keys they refuse, on a real
terminal (tmux, as the end-to-end checks run them).

usage: bench/refused_keys_measure.py BUILD_DIR

- finance, held key: worksheet A, a Right arrow (refused with a beep) sent
  60 times 33 ms apart, as a key held for two seconds repeats, then a digit;
  the time from sending the digit until the field shows it.
- finance, paste: 295 letters (each refused) pasted into the field at once,
  then a digit; the same time.
- zorivan, paste: 295 characters pasted as the answer to the first question
  (255 fit, the rest are refused), then Esc, which empties the answer; the
  time from sending Esc until the answer is gone; beside it, Esc after 40
  characters that have all been shown.

Each figure is the best and the worst of three runs, in milliseconds; the
target is under 300 ms. tmux's own delay (sending a key, capturing the pane)
is in every figure; the first line shows it for a digit alone.
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import fault_harness  # noqa: E402
import test_faults_finance as finance  # noqa: E402
import test_faults_zorivan as zorivan  # noqa: E402
from tmux_driver import wait_for  # noqa: E402

REPEATS = 60
AUTO_REPEAT = 0.033  # seconds between the repeats of a held key
PASTE = "x" * 295
RUNS = 3


def until(condition):
    """Seconds until `condition` holds (polling the pane), or None."""
    start = time.monotonic()
    if not wait_for(condition, timeout=fault_harness.SLOW):
        return None
    return time.monotonic() - start


def field_shows(run, text):
    return lambda: finance.field(run)[0].rstrip() == text


def finance_digit_alone(run):
    run.type("7")
    return until(field_shows(run, "7"))


def finance_held_key(run):
    for _ in range(REPEATS):
        run.keys("Right")
        time.sleep(AUTO_REPEAT)
    run.type("7")
    return until(field_shows(run, "7"))


def finance_paste(run):
    run.paste(PASTE)
    run.type("7")
    return until(field_shows(run, "7"))


def zorivan_esc_alone(run):
    run.type("x" * 40)
    wait_for(lambda: zorivan.title_answer(run) == "x" * 40, timeout=fault_harness.SLOW)
    run.keys("Escape")
    return until(lambda: zorivan.title_answer(run) == "")


def zorivan_paste(run):
    run.paste(PASTE)
    wait_for(lambda: zorivan.title_answer(run) != "", timeout=fault_harness.SLOW)
    run.keys("Escape")
    return until(lambda: zorivan.title_answer(run) == "")


def measure(program, prepare, body):
    times = []
    for _ in range(RUNS):
        run = fault_harness.Run(program)
        try:
            if not run.started or (prepare and not prepare(run)):
                return "did not start"
            seconds = body(run)
        finally:
            run.close()
        if seconds is None:
            return "never caught up"
        times.append(seconds * 1000)
    return f"{min(times):.0f}-{max(times):.0f} ms"


def main():
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    fin = finance.Finance()
    fin.path = os.path.join(build, "finance")
    zor = zorivan.Zorivan()
    zor.path = os.path.join(build, "zorivan")
    rows = [
        ("finance, a digit alone", fin, finance.open_worksheet_a, finance_digit_alone),
        ("finance, Right held 2 s then a digit", fin, finance.open_worksheet_a, finance_held_key),
        ("finance, 295 letters pasted then a digit", fin, finance.open_worksheet_a, finance_paste),
        ("zorivan, 40 characters typed, shown, then Esc", zor, None, zorivan_esc_alone),
        ("zorivan, 295 characters pasted then Esc", zor, None, zorivan_paste),
    ]
    print("| case | shown after the last key |")
    print("|---|---|")
    for name, program, prepare, body in rows:
        print(f"| {name} | {measure(program, prepare, body)} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
