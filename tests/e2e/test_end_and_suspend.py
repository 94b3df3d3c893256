#!/usr/bin/env python3
"""What a user sees at two edges of a run, in an interactive shell in tmux:
the picture zorivan leaves after *Break* is the last frame it showed, cell
by cell (with and without an alternate screen); the terminal's suspend
character (Ctrl+Z) stops a program with the terminal given back, keys typed
just before it neither lost nor doubled, and fg brings it back redrawn in
raw mode; with standard output a file, finance draws on the terminal.

Usage: test_end_and_suspend.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from fault_harness import SLOW  # noqa: E402
from screen_reader import parse  # noqa: E402
from test_terminal_edges import COLS, MENU, ROWS, Shell  # noqa: E402
from tmux_driver import process_state, wait_for  # noqa: E402

FIRST_CARD = "Play No. First Card"
REPORT = "Hit any key to return to system"
SETTLE = 0.3  # seconds for a frame to arrive in full once its text shows


def cells(sh):
    return parse(sh.tmux.capture(), ROWS, COLS)


def looks_same(a, b):
    """Two cells show the same: a blank only by its background."""
    if a.ch == " " and b.ch == " ":
        return a.bg == b.bg
    return a == b


def differences(want, got, rows):
    """The cells of rows 1..rows that differ, as (row, col), at most ten."""
    bad = [(r + 1, c + 1) for r in range(rows) for c in range(COLS)
           if not looks_same(want[r][c], got[r][c])]
    return bad[:10]


def last_row_with_glyph(grid):
    return max((r + 1 for r, row in enumerate(grid) if any(c.ch != " " for c in row)), default=0)


# ---- the picture left after *Break* ---------------------------------------

def check_picture_after_break(build, failures):
    for alternate_screen in (True, False):
        picture_after_break(build, alternate_screen, failures)


def picture_after_break(build, alternate_screen, failures):
    label = f"picture after *Break* (alternate screen {'on' if alternate_screen else 'off'})"
    sh = Shell("end_picture", alternate_screen=alternate_screen)
    try:
        sh.type(f"{build}/zorivan; echo status=$?")
        for answer in ("Y", "Y"):
            if not wait_for(lambda: "(Y/N)" in sh.text(), timeout=SLOW):
                failures.append(f"{label}: no question: {sh.text()[:300]!r}")
                return
            sh.tmux.keys(answer, "Enter")
            time.sleep(SETTLE)
        if not wait_for(lambda: FIRST_CARD in sh.text(), timeout=SLOW):
            failures.append(f"{label}: never asked for the first card: {sh.text()[:300]!r}")
            return
        sh.tmux.keys("C-c")
        if not wait_for(lambda: REPORT in sh.text(), timeout=SLOW):
            failures.append(f"{label}: no report after Ctrl+C")
            return
        time.sleep(SETTLE)
        last_frame = cells(sh)

        # Keys typed during the report's pause are thrown away: type until one counts.
        def ended():
            sh.tmux.keys("x")
            return "status=1" in sh.text()

        if not wait_for(ended, timeout=SLOW, step=0.3):
            failures.append(f"{label}: zorivan did not end: {sh.text()[-300:]!r}")
            return
        rows = last_row_with_glyph(last_frame)
        bad = differences(last_frame, cells(sh), rows)
        if bad:
            failures.append(f"{label}: rows 1-{rows} differ from the last frame at {bad}: "
                            f"{sh.text()!r}")
        if sh.row_of("status=1") != rows + 1:
            failures.append(f"{label}: the shell goes on at row {sh.row_of('status=1')}, "
                            f"want {rows + 1}")
    finally:
        sh.close()


# ---- Ctrl+Z ---------------------------------------------------------------

def stopped_with_terminal_back(sh, label, failures):
    """After Ctrl+Z: the job stopped, the terminal's modes as before it
    started, the shell's line empty. The job's pid, or None."""
    if not wait_for(lambda: "Stopped" in sh.text() and not sh.alternate(), timeout=SLOW):
        failures.append(f"{label}: no stopped job: {sh.text()[-300:]!r}")
        return None
    prompt = sh.rows()[sh.cursor_row() - 1]
    if prompt.strip() != "$":
        failures.append(f"{label}: the shell's line is {prompt!r}: typed keys went to the shell")
    sh.type(f"stty -g > {sh.dir}/stopped; jobs -p > {sh.dir}/pid")
    pid = wait_for(lambda: sh.file("pid"), timeout=SLOW)
    if not pid or process_state(int(pid)) != "T":
        failures.append(f"{label}: not stopped (state {pid and process_state(int(pid))})")
    if wait_for(lambda: sh.file("stopped"), timeout=SLOW) != sh.file("before"):
        failures.append(f"{label}: terminal modes not given back")
    return int(pid) if pid else None


def check_suspend_key(build, failures):
    """At zorivan's first question, "Y" and Ctrl+Z typed at once: the job
    stops with the terminal given back and nothing typed left for the shell;
    fg brings back the question, redrawn, in raw mode, answered "Y" once."""
    sh = Shell("suspend_key")
    try:
        sh.type(f"stty -g > {sh.dir}/before; {build}/zorivan")
        if not wait_for(lambda: "PROCEED" in sh.text() and sh.raw(), timeout=SLOW):
            failures.append("Ctrl+Z: zorivan did not start")
            return
        time.sleep(SETTLE)
        sh.tmux.keys("Y", "C-z")
        if stopped_with_terminal_back(sh, "Ctrl+Z", failures) is None:
            return
        sh.type("fg")
        if not wait_for(lambda: "PROCEED" in sh.text() and sh.raw() and sh.alternate(),
                        timeout=SLOW):
            failures.append(f"fg: the question is not back in raw mode: {sh.text()[:300]!r}")
            return
        answer = wait_for(lambda: sh.row_of("PROCEED") and sh.rows()[sh.row_of("PROCEED") - 1]
                          .rstrip().endswith("? Y"), timeout=SLOW)
        if not answer:
            failures.append(f"fg: the answer is not one Y: {sh.rows()[sh.row_of('PROCEED') - 1]!r}")
        sh.tmux.keys("Enter")
        if not wait_for(lambda: "Are you ready to play" in sh.text(), timeout=SLOW):
            failures.append(f"fg: keys not read after fg: {sh.text()[:300]!r}")
    finally:
        sh.close()


def check_suspend_from_finance(build, failures):
    """finance's menu: Ctrl+C stays a key (finance goes on in raw mode);
    Ctrl+Z stops it, fg redraws the menu in raw mode, and Esc then ends it."""
    sh = Shell("suspend_finance")
    try:
        sh.type(f"stty -g > {sh.dir}/before; {build}/finance")
        if not wait_for(lambda: MENU in sh.text() and sh.raw(), timeout=SLOW):
            failures.append("finance Ctrl+Z: finance did not start")
            return
        sh.tmux.keys("C-c")
        time.sleep(SETTLE)
        if MENU not in sh.text() or not sh.raw():
            failures.append("finance: Ctrl+C did not stay a key")
        sh.tmux.keys("C-z")
        pid = stopped_with_terminal_back(sh, "finance Ctrl+Z", failures)
        if pid is None:
            return
        sh.type("fg")
        if not wait_for(lambda: MENU in sh.text() and sh.raw() and sh.alternate(), timeout=SLOW):
            failures.append(f"finance fg: no menu in raw mode: {sh.text()[:300]!r}")
            return
        sh.tmux.keys("Escape")
        if not wait_for(lambda: process_state(pid) in (None, "Z"), timeout=SLOW):
            failures.append("finance fg: Esc did not end it")
    finally:
        sh.close()


# ---- standard output a file -------------------------------------------------

def check_output_to_file(build, failures):
    """finance 0</dev/tty >file draws on the terminal and ends on Esc with
    nothing in the file; with no controlling terminal to draw on, one line
    on standard error says why (status 1)."""
    sh = Shell("output_file")
    try:
        sh.type(f"{build}/finance 0</dev/tty >{sh.dir}/out; echo status=$?")
        if not wait_for(lambda: MENU in sh.text() and sh.raw(), timeout=SLOW):
            failures.append(f"output to a file: no menu: {sh.text()[-300:]!r}")
            return
        sh.tmux.keys("Escape")
        if not wait_for(lambda: "status=0" in sh.text(), timeout=SLOW):
            failures.append(f"output to a file: Esc did not end it: {sh.text()[-300:]!r}")
        if os.path.getsize(os.path.join(sh.dir, "out")) != 0:
            failures.append("output to a file: the drawing went to the file")
        sh.type(f"setsid -w {build}/finance <$(tty) >{sh.dir}/out2 2>{sh.dir}/err;"
                f" echo $? > {sh.dir}/status")
        status = wait_for(lambda: sh.file("status"), timeout=SLOW)
        err = sh.file("err") or ""
        if status != "1" or len(err.splitlines()) != 1 or "/dev/tty" not in err:
            failures.append(f"no controlling terminal: status {status}, standard error {err!r}")
    finally:
        sh.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    build = os.path.abspath(parser.parse_args().build_dir)
    if not all(os.path.exists(f"{build}/{p}") for p in ("finance", "zorivan")):
        print("SKIP programs not built")
        return 0
    failures = []
    for check in (check_picture_after_break, check_suspend_key, check_suspend_from_finance,
                  check_output_to_file):
        check(build, failures)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
