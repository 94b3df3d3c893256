#!/usr/bin/env python3
"""finance.exe under wine in tmux at 80x25: worksheet A computed through
real keys (1000, 8 and 10 give 1800, in the worksheet's colours), Ins
switching the field to inserting, F3 back to the menu, Esc ending with
status 0 and the terminal given back (normal mode, cursor shown). Then:
standard input not a console (one line on standard error, status 1); a
console of 60x20 (the size it needs shown) and one of 100x30 (the screen at
its top left); and M (the error trap with no VX, then VX.BAT run, its
status ending finance). wine's console on a Unix terminal shows no cursor
sizes: Ins is seen here by what it does, the sizes by the console device's
own tests (wine_console_device.py).

Usage: wine_finance.py --build-dir DIR   (exit status 0 on success)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from screen_reader import parse, span_colours  # noqa: E402
import tmux_driver  # noqa: E402
import under_wine  # noqa: E402

TIMEOUT = 10.0
TRAP_LINE_1 = "You must have all your .EXE files on the default disk drive"
TRAP_LINE_2 = "Bring all your .EXE files together and try again"


class Scenario:
    def __init__(self, tmux):
        self.tmux = tmux

    def rows(self):
        return self.tmux.text().split("\n")

    def check(self, condition, message):
        if not condition:
            raise AssertionError(message + "\nscreen:\n" + "\n".join(self.rows()))

    def wait_for_text(self, text, timeout=TIMEOUT):
        found = tmux_driver.wait_for(lambda: any(text in row for row in self.rows()), timeout)
        self.check(found, "timed out waiting for %r" % text)

    def wait_for_file(self, name):
        self.check(tmux_driver.wait_for(lambda: self.tmux.file(name) is not None, TIMEOUT),
                   "timed out waiting for " + name)
        return self.tmux.file(name)


def worksheet_session(s):
    tmux = s.tmux
    s.wait_for_text("FINANCE MENU", under_wine.FIRST_FRAME_TIMEOUT)
    tmux.keys("a", "Enter")
    s.wait_for_text("SIMPLE INTEREST")
    # Ins: "100", Backspace twice and Ins, then "0" goes in between, the
    # cursor staying on it; Ins again, and typing overwrites once more.
    tmux.type("100")
    tmux.keys("BSpace", "BSpace", "IC")
    tmux.type("0")
    s.check(tmux_driver.wait_for(lambda: s.rows()[13][39:45] == "1000  ", TIMEOUT),
            "Ins: 0 inserted into 100")
    s.check(tmux.cursor()[:2] == (40, 13), "cursor on the inserted 0: %r" % (tmux.cursor(),))
    tmux.keys("IC")
    tmux.keys("Enter")
    tmux.type("8")
    tmux.keys("Enter")
    tmux.type("10")
    tmux.keys("F1")
    s.wait_for_text("Total Amount =  1800  Dollars")
    rows = s.rows()
    s.check(rows[19].rstrip() == " " * 24 + "Total Amount =  1800  Dollars", "result line on row 20")
    s.check(rows[13][39:49] == "1000      ", "principal in its field")
    colours = parse(tmux.capture(), default_fg=7, default_bg=0)
    s.check(span_colours(colours, 1, 31, 17, "black", "white"), "title bar black on white")
    s.check(span_colours(colours, 14, 40, 4, "blue", "black"), "typed digits blue on black")
    s.check(span_colours(colours, 23, 1, 64, "black", "white"), "key bar black on white")

    tmux.keys("F3")
    s.wait_for_text("FINANCE MENU")
    tmux.keys("Escape")
    status = s.wait_for_file("status")
    s.check(status == "0", "exit status %s" % status)
    s.check(under_wine.terminal_given_back(tmux), "terminal left in raw mode: " + tmux.tty_modes("-a"))
    s.check(tmux.display("#{cursor_flag}") == "1", "cursor left hidden")


def not_a_console(build_dir, exe):
    """Standard input from a file: one line on standard error, status 1."""
    env = dict(tmux_driver.environment(), **under_wine.environment(build_dir))
    result = subprocess.run(["wine", exe], stdin=subprocess.DEVNULL, capture_output=True,
                            env=env, timeout=under_wine.FIRST_FRAME_TIMEOUT)
    said = result.stderr.decode("utf-8", "replace").splitlines()
    if result.returncode != 1 or said != ["finance: standard input is not a console"]:
        raise AssertionError("not a console: status %d, said %r" % (result.returncode, said))


def hand_over_session(s):
    """M with no VX: the error trap's two lines; with a VX.BAT there, a
    second Enter runs it on the console and its status ends finance."""
    tmux = s.tmux
    s.wait_for_text("FINANCE MENU", under_wine.FIRST_FRAME_TIMEOUT)
    tmux.keys("m", "Enter")
    s.wait_for_text(TRAP_LINE_2)
    rows = s.rows()
    s.check(rows[19].rstrip() == TRAP_LINE_1 and rows[20].rstrip() == TRAP_LINE_2,
            "error trap lines on rows 20 and 21")
    with open(os.path.join(tmux.dir, "VX.BAT"), "w", newline="\r\n") as f:
        f.write("@echo VX ran here\n@exit 5\n")
    tmux.keys("Enter")
    s.wait_for_text("VX ran here")
    status = s.wait_for_file("status")
    s.check(status == "5", "VX's status came back as %s" % status)
    s.check(under_wine.terminal_given_back(tmux), "terminal left in raw mode")


def window_sizes(build_dir, exe):
    """A console too small shows what it needs; a larger one, the screen at
    its top left, the rest blank, and Esc still ends the program."""
    small = Scenario(under_wine.start("finance_wine_small", build_dir, exe, cols=60, rows=20))
    try:
        small.wait_for_text("needs 80x24, have 60x20", under_wine.FIRST_FRAME_TIMEOUT)
    finally:
        small.tmux.close()
    large = Scenario(under_wine.start("finance_wine_large", build_dir, exe, cols=100, rows=30))
    try:
        large.wait_for_text("FINANCE MENU", under_wine.FIRST_FRAME_TIMEOUT)
        rows = large.rows()
        large.check(rows[0].rstrip() == " " * 23 + "VANTRIX FINANCIAL PLANNING SUITE",
                    "title on row 1 from the left")
        large.check(not "".join(rows[25:30]).strip(), "rows 26 to 30 blank")
        large.tmux.keys("Escape")
        status = large.wait_for_file("status")
        large.check(status == "0", "exit status %s" % status)
    finally:
        large.tmux.close()


def scenario(tmux, build_dir, exe):
    worksheet_session(Scenario(tmux))
    not_a_console(build_dir, exe)
    window_sizes(build_dir, exe)
    second = under_wine.start("finance_wine_vx", build_dir, exe)
    try:
        hand_over_session(Scenario(second))
    finally:
        second.close()


if __name__ == "__main__":
    sys.exit(under_wine.main("finance", scenario, AssertionError))
