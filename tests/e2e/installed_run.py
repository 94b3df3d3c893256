#!/usr/bin/env python3
"""The installed programs, once each in tmux at 80x25: each reaches its first
screen, is left the quickest way (finance: Esc; zorivan: "N" to its first
question) and ends with status 0.

Usage: installed_run.py BIN_DIR   (the folder holding finance and zorivan)
"""
import os
import shlex
import sys

from tmux_driver import Tmux, wait_for

# program, a text of its first screen, the keys that end it there
RUNS = [
    ("finance", "FINANCE MENU", ["Escape"]),
    ("zorivan", "ZORIVAN SOLITAIRE CARD GAME", ["N", "Enter"]),
]


def run_once(bin_dir, program, first_screen, leave):
    path = os.path.abspath(os.path.join(bin_dir, program))
    if not os.access(path, os.X_OK):
        return f"no program at {path}"
    tmux = Tmux("installed_" + program)
    try:
        status_file = os.path.join(tmux.dir, "status")
        tmux.start(f"cd {shlex.quote(tmux.dir)} && {shlex.quote(path)}; "
                   f"echo $? > {shlex.quote(status_file)}")
        if not wait_for(lambda: first_screen in tmux.text(), timeout=10):
            return f"{program}: first screen never showed {first_screen!r}"
        tmux.keys(*leave)
        status = wait_for(tmux.status, timeout=10)
        if status != "0":
            return f"{program}: ended with status {status!r}"
        return None
    finally:
        tmux.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    failures = 0
    for program, first_screen, leave in RUNS:
        error = run_once(sys.argv[1], program, first_screen, leave)
        print(f"FAIL {error}" if error else f"ok   installed {program}")
        failures += error is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
