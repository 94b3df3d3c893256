#!/usr/bin/env python3
"""The real finance program in tmux at 80x25.

1. A worksheet computed through real keys (menu letter, digits, Enter, F1),
   the screen read back with colours, Esc ending with status 0 and the
   terminal restored (normal mode, main screen, cursor shown).
2. The M item: with no VX in the current directory the error trap's lines
   appear; once a VX script is there, a second Enter starts it in the
   program's place, with no arguments and the terminal in normal mode.

Usage: test_finance.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(__file__))
from screen_reader import parse, span_colours  # noqa: E402
import tmux_driver  # noqa: E402

TIMEOUT = 10.0

TRAP_LINE_1 = "You must have all your .EXE files on the default disk drive"
TRAP_LINE_2 = "Bring all your .EXE files together and try again"

tmux = None  # the scenario's tmux_driver.Tmux


def start(program):
    """A detached 80x25 session running `program` from the scenario's
    folder; after it ends the shell notes its status and the terminal
    modes, then waits. The pane is read directly (no view)."""
    global tmux
    tmux = tmux_driver.Tmux("finance_e2e", view=False)
    script = ("cd %s && %s; echo $? > status; stty -a > stty_after; sleep 60"
              % (shlex.quote(tmux.dir), shlex.quote(program)))
    tmux.start("sh -c " + shlex.quote(script))
    return tmux.dir


def screen_text():
    return tmux.text().split("\n")


def wait_for(predicate, what):
    if not tmux_driver.wait_for(predicate, timeout=TIMEOUT):
        raise AssertionError("timed out waiting for %s; screen:\n%s"
                             % (what, "\n".join(screen_text())))


def wait_for_text(text):
    wait_for(lambda: any(text in row for row in screen_text()), repr(text))


def coloured_rows():
    """The pane's cells, the terminal's default colours as white on black."""
    return parse(tmux.capture(), default_fg=7, default_bg=0)


# ---- checks ----------------------------------------------------------------

def check(condition, message):
    if not condition:
        raise AssertionError(message + "\nscreen:\n" + "\n".join(screen_text()))


def wait_for_file(name):
    """A file the scenario's shell or VX wrote, once its last line is complete."""
    wait_for(lambda: tmux.file(name) is not None, name)
    return tmux.file(name)


def normal_mode(stty):
    words = stty.split()
    return "icanon" in words and "echo" in words and "-icanon" not in words


def pane_flags():
    return tmux.display("#{alternate_on} #{cursor_flag}").split()


def worksheet_scenario(program):
    start(program)
    wait_for_text("FINANCE MENU")
    tmux.keys("a", "Enter")
    wait_for_text("SIMPLE INTEREST")
    tmux.type("1000")
    tmux.keys("Enter")
    tmux.type("8")
    tmux.keys("Enter")
    tmux.type("10")
    tmux.keys("F1")
    wait_for_text("Total Amount =  1800  Dollars")

    rows = screen_text()
    check(rows[19].rstrip() == " " * 24 + "Total Amount =  1800  Dollars", "result line on row 20")
    check(rows[13][39:49] == "1000      ", "principal in its field")
    colours = coloured_rows()
    check(span_colours(colours, 1, 31, 17, "black", "white"), "title bar black on white")
    check(span_colours(colours, 14, 40, 4, "blue", "black"), "typed digits blue on black")
    check(span_colours(colours, 20, 25, 29, "white", "black"), "result in white on black")
    # The bar's last 14 blanks may be sent as an erase, which capture-pane
    # does not report; its text is checked.
    check(span_colours(colours, 23, 1, 64, "black", "white"), "key bar black on white")
    check(span_colours(colours, 23, 79, 2, "white", "black"), "key bar ends at column 78")

    tmux.keys("F2")
    wait_for(lambda: "1800" not in "".join(screen_text()), "F2 to start over")
    tmux.keys("Escape")
    status = wait_for_file("status")
    check(status == "0", "exit status %s" % status)
    stty = wait_for_file("stty_after")
    check(normal_mode(stty), "terminal left in raw mode: " + stty)
    check(pane_flags() == ["0", "1"], "main screen and a visible cursor after the end")


def hand_over_scenario(program):
    workdir = start(program)
    wait_for_text("FINANCE MENU")
    tmux.keys("m", "Enter")
    wait_for_text(TRAP_LINE_2)
    rows = screen_text()
    check(rows[19].rstrip() == TRAP_LINE_1 and rows[20].rstrip() == TRAP_LINE_2,
          "error trap lines on rows 20 and 21")
    check(rows[22][39] == "m", "the choice field still shows m")

    vx = os.path.join(workdir, "VX")
    with open(vx, "w") as f:
        f.write("#!/bin/sh\n"
                "stty -a > vx_stty\n"
                "printf '%s\\n' \"$#\" > vx_args\n"
                "exit 0\n")
    os.chmod(vx, 0o755)
    tmux.keys("Enter")
    args = wait_for_file("vx_args")
    check(args == "0", "VX given %s arguments" % args)
    check(normal_mode(wait_for_file("vx_stty")),
          "VX received the terminal in raw mode")
    status = wait_for_file("status")
    check(status == "0", "VX's status came back as %s" % status)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    options = parser.parse_args()
    program = os.path.abspath(os.path.join(options.build_dir, "finance"))
    if not os.access(program, os.X_OK):
        print("no finance program at %s" % program, file=sys.stderr)
        return 1
    failures = 0
    for scenario in (worksheet_scenario, hand_over_scenario):
        try:
            scenario(program)
            print("ok   %s" % scenario.__name__)
        except AssertionError as error:
            failures += 1
            print("FAIL %s: %s" % (scenario.__name__, error))
        finally:
            if tmux:
                tmux.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
