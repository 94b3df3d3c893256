#!/usr/bin/env python3
"""Both programs with a locale that is not UTF-8 (LC_ALL=C), in tmux (whose
terminfo entry has a line-drawing set): every byte they send is below 0x80,
the worksheet separator is a line from that set, the cards' suits and
edges are ASCII stand-ins, every text is as in UTF-8, and neither a frame
nor the end leaves the terminal in the line-drawing set. Seen through a
view server, as a user's terminal shows the pane.

Usage: test_seven_bit_locale.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import re
import shlex
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmux_driver import Tmux, wait_for  # noqa: E402

SHIFT_OUT, SHIFT_IN = 0x0E, 0x0F  # tmux's smacs and rmacs


def start(program):
    """`program` in a C locale, its output bytes copied to a file from the
    first byte on (the pane waits for the copy to be set up)."""
    tmux = Tmux("seven_bit", term="tmux-256color")
    d = tmux.dir
    script = (f"while [ ! -e {d}/go ]; do sleep 0.05; done; "
              f"LC_ALL=C LANG=C {shlex.quote(program)}; echo $? > {d}/status; sleep 60")
    tmux.start("sh -c " + shlex.quote(script))
    tmux.run("pipe-pane", "-O", f"cat > {d}/bytes")
    open(os.path.join(d, "go"), "w").close()
    return tmux


def rows(tmux):
    return tmux.view("capture-pane", "-p").split("\n")


def wait_row(tmux, index, pattern):
    """Row `index` of the view once it matches `pattern`, else None."""
    return wait_for(lambda: (lambda r: r if re.fullmatch(pattern, r) else None)(
        (rows(tmux) + [""] * 25)[index].rstrip()))


def check_bytes(tmux, label, failures, lines_used):
    if not wait_for(lambda: tmux.status()):
        failures.append(f"{label}: the program did not end")
        return
    with open(os.path.join(tmux.dir, "bytes"), "rb") as f:
        sent = f.read()
    high = [f"{b:02x}@{i}" for i, b in enumerate(sent) if b >= 0x80]
    if high:
        failures.append(f"{label}: bytes at 0x80 or above: {' '.join(high[:8])}")
    if lines_used and SHIFT_OUT not in sent:
        failures.append(f"{label}: the line-drawing set was never used")
    if sent.rfind(bytes([SHIFT_OUT])) > sent.rfind(bytes([SHIFT_IN])):
        failures.append(f"{label}: the line-drawing set left in use at the end")
    if tmux.status() != "0":
        failures.append(f"{label}: exit status {tmux.status()}")


def finance(build_dir, failures):
    tmux = start(os.path.join(build_dir, "finance"))
    try:
        if not wait_row(tmux, 3, r" *FINANCE MENU"):
            failures.append("finance: no menu: " + "|".join(rows(tmux)))
            return
        if not wait_row(tmux, 5, r" {4}A - Simple Interest"):
            failures.append("finance: menu text differs: " + rows(tmux)[5])
        tmux.keys("B", "Enter")
        if not wait_row(tmux, 10, "\u2500" * 80):
            failures.append("finance: no separator line: " + "|".join(rows(tmux)))
        if not wait_row(tmux, 6, r" {4}Total Amount = Principal \* \( 1 \+ Interest/Times \) \^"
                        r" \( Years \* Times \)"):
            failures.append("finance: formula text differs: " + rows(tmux)[6])
        tmux.keys("F3")
        wait_row(tmux, 3, r" *FINANCE MENU")
        tmux.keys("Escape")
        check_bytes(tmux, "finance", failures, lines_used=True)
    finally:
        tmux.close()


def zorivan(build_dir, failures):
    tmux = start(os.path.join(build_dir, "zorivan"))
    try:
        if not wait_for(lambda: "ARE YOU READY TO PROCEED" in "".join(rows(tmux))):
            failures.append("zorivan: no title: " + "|".join(rows(tmux)))
            return
        tmux.keys("Y", "Enter")
        wait_for(lambda: "Are you ready to play" in "".join(rows(tmux)))
        tmux.keys("Enter")
        # Three cards: edges [ and ], the rank in the corners, the suit's initial.
        face = r" {9}\[(\w) {4}\] {3}\[(\w) {4}\] {3}\[(\w) {4}\]"
        top = wait_row(tmux, 1, face)
        suits = wait_row(tmux, 3, r" {9}(\[  [HDCS]  \] {3}){2}\[  [HDCS]  \].*")
        labels = wait_row(tmux, 6, r" {11}Q 1 {7}Q 2 {7}Q 3")
        if not (top and suits and labels):
            failures.append("zorivan: cards unreadable: " + "|".join(rows(tmux)[:8]))
        # Two refill requests with no play between lose; then no other game.
        for _ in range(2):
            tmux.keys("Enter")
        if not wait_for(lambda: "Another game (Y/N) ?" in "".join(rows(tmux))):
            failures.append("zorivan: no replay question: " + "|".join(rows(tmux)))
        tmux.keys("N", "Enter")
        check_bytes(tmux, "zorivan", failures, lines_used=False)
    finally:
        tmux.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    build = parser.parse_args().build_dir
    failures = []
    finance(build, failures)
    zorivan(build, failures)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
