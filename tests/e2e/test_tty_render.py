#!/usr/bin/env python3
"""The terminal device in a real terminal (tmux): what the pane shows after
each frame equals the screen model cell by cell (glyph, colours, blink) and
cursor, at 80x25 and 80x24; a too small window shows a notice and the
screen comes back when it is enlarged; keys tmux sends decode to PC keys."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from screen_reader import parse  # noqa: E402
from tmux_driver import Tmux, wait_for  # noqa: E402
from tty_harness import cursor_problem, mismatches, probe_command, read_model  # noqa: E402

KEYS = [  # (tmux key name, PC key as the probe logs it)
    ("F1", "0,59"), ("F5", "0,63"), ("F10", "0,68"), ("F12", "0,134"), ("Home", "0,71"), ("End", "0,79"),
    ("IC", "0,82"), ("DC", "0,83"), ("PPage", "0,73"), ("NPage", "0,81"), ("Up", "0,72"), ("Down", "0,80"),
    ("Left", "0,75"), ("Right", "0,77"), ("C-Left", "0,115"), ("C-Right", "0,116"), ("C-Home", "0,119"),
    ("C-End", "0,117"), ("C-PPage", "0,132"), ("S-F1", "0,84"), ("C-F1", "0,94"), ("BTab", "0,15"),
    ("BSpace", "8"), ("Enter", "13"), ("KPEnter", "13"), ("C-c", "3"), ("C-s", "19"), ("C-q", "17"),
    ("C-\\", "28"), ("a", "97"), ("M-a", "0,30"),
]


def screen_matches(tmux, rows, frame):
    def check():
        model = read_model(tmux.dir)
        if not model or model["frame"] < frame:
            return None
        bad = mismatches(model, parse(tmux.capture(), rows), rows)
        problem = cursor_problem(tmux, model, rows)
        return (model, bad + ([problem] if problem else []))
    result = wait_for(lambda: (lambda r: r if r and not r[1] else None)(check()), timeout=5)
    return result or check()


def run_size(build_dir, rows, failures):
    tmux = Tmux("tty_render")
    try:
        tmux.start(probe_command(build_dir, tmux.dir), rows=rows)
        frame = 1
        for step in ["start", "S", "C", "S", "P", "S", "R", "P"]:
            if step != "start":
                tmux.keys(step)
                frame += 1
            got = screen_matches(tmux, rows, frame)
            if not got or got[1]:
                failures.append(f"80x{rows} after {step}: " + ("; ".join(got[1][:5]) if got else "no model"))
        if tmux.display("#{alternate_on}") != "1":
            failures.append(f"80x{rows}: not on the alternate screen while running")
        if rows == 25:
            check_resize(tmux, frame, failures)
            check_keys(tmux, failures)
        tmux.keys("Q")
        status = wait_for(tmux.status)
        if status != "0":
            failures.append(f"80x{rows}: exit status {status} after Q")
    finally:
        tmux.close()


def check_resize(tmux, frame, failures):
    tmux.resize(60, 20)
    if not wait_for(lambda: "needs 80x24, have 60x20" in tmux.capture()):
        failures.append("60x20: no size notice: " + tmux.capture()[:200])
    tmux.resize(80, 25)
    got = screen_matches(tmux, 25, frame)
    if not got or got[1]:
        failures.append("enlarged again: " + ("; ".join(got[1][:5]) if got else "no model"))


def check_keys(tmux, failures):
    log = os.path.join(tmux.dir, "keys")

    def logged():
        try:
            with open(log) as f:
                return f.read().split()
        except FileNotFoundError:
            return []
    before = len(logged())
    for name, _ in KEYS:
        tmux.keys(name)
    tmux.keys("-l", "\u00e9")  # UTF-8 é is code page 437's 130
    expected = [pc for _, pc in KEYS] + ["130"]
    wait_for(lambda: len(logged()) >= before + len(expected))
    got = logged()[-len(expected):]
    for (name, _), want, have in zip(KEYS + [("é", "")], expected, got):
        if want != have:
            failures.append(f"key {name}: want {want}, got {have}")
    tmux.keys("Escape")
    if not wait_for(lambda: logged() and logged()[-1] == "27"):
        failures.append("Escape alone was not delivered as 27")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args()
    failures = []
    for rows in (25, 24):
        run_size(args.build_dir, rows, failures)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
