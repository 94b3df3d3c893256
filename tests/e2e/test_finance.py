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
import re
import shlex
import subprocess
import sys
import tempfile
import time

SOCKET = "finance-e2e-%d" % os.getpid()  # one server per scenario: SOCKET-n
TIMEOUT = 10.0

TRAP_LINE_1 = "You must have all your .EXE files on the default disk drive"
TRAP_LINE_2 = "Bring all your .EXE files together and try again"


# No status line (the pane gets all 25 rows) and no wait after Esc.
CONFIG = "set-option -g status off\nset-option -s escape-time 0\n"
CONFIG_FILE = os.path.join(tempfile.gettempdir(), SOCKET + ".conf")


server = SOCKET


def tmux(*args, check=True):
    result = subprocess.run(["tmux", "-L", server, "-f", CONFIG_FILE, *args],
                            capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout


def start(workdir, program):
    """A detached 80x25 session running `program` from `workdir`; after it
    ends the shell notes its status and the terminal modes, then waits."""
    script = ("cd %s && %s; echo $? > status; stty -a > stty_after; sleep 60"
              % (shlex.quote(workdir), shlex.quote(program)))
    tmux("new-session", "-d", "-s", "main", "-x", "80", "-y", "25", "sh", "-c", script)


def screen_text():
    return tmux("capture-pane", "-p", "-t", "main").split("\n")


def wait_for(predicate, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for %s; screen:\n%s"
                         % (what, "\n".join(screen_text())))


def wait_for_text(text):
    wait_for(lambda: any(text in row for row in screen_text()), repr(text))


def keys(*names):
    tmux("send-keys", "-t", "main", *names)


def typed(text):
    tmux("send-keys", "-t", "main", "-l", text)


# ---- colours read back from capture-pane -e --------------------------------

# A colour as a PC-like name, whatever form the terminal was given.
BASIC = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


def rgb_name(r, g, b):
    if max(r, g, b) < 40:
        return "black"
    if b > 2 * max(r, g):
        return "blue"
    if abs(r - g) < 30 and abs(g - b) < 30:
        return "white"
    return "other"


def colour_from(params, i):
    """Reads a 38/48 colour from params[i:]; returns (name, next index)."""
    if params[i] == 5 and i + 1 < len(params):
        n = params[i + 1]
        return (BASIC[n % 8] if n < 16 else "other"), i + 2
    if params[i] == 2 and i + 3 < len(params):
        return rgb_name(*params[i + 1:i + 4]), i + 4
    return "other", len(params)


def apply_sgr(state, params):
    i = 0
    params = params or [0]
    while i < len(params):
        p = params[i]
        if p == 0:
            state.update(fg="default", bg="default", reverse=False)
        elif p == 7:
            state["reverse"] = True
        elif p == 27:
            state["reverse"] = False
        elif 30 <= p <= 37 or 90 <= p <= 97:
            state["fg"] = BASIC[p % 10]
        elif 40 <= p <= 47 or 100 <= p <= 107:
            state["bg"] = BASIC[p % 10]
        elif p == 39:
            state["fg"] = "default"
        elif p == 49:
            state["bg"] = "default"
        elif p in (38, 48):
            name, i = colour_from(params, i + 1)
            state["fg" if p == 38 else "bg"] = name
            continue
        i += 1


def coloured_rows():
    """Each row as a list of (character, foreground, background)."""
    rows = []
    for line in tmux("capture-pane", "-p", "-e", "-N", "-t", "main").split("\n"):
        state = {"fg": "default", "bg": "default", "reverse": False}
        cells = []
        for match in re.finditer(r"\x1b\[([0-9;:]*)m|\x1b[^\[]|([^\x1b])", line):
            if match.group(2) is not None:
                fg, bg = state["fg"], state["bg"]
                fg = "white" if fg == "default" else fg
                bg = "black" if bg == "default" else bg
                if state["reverse"]:
                    fg, bg = bg, fg
                cells.append((match.group(2), fg, bg))
            elif match.group(1) is not None:
                params = [int(p) for p in re.split("[;:]", match.group(1)) if p != ""]
                apply_sgr(state, params)
        rows.append(cells)
    return rows


def colours_match(rows, row, col, length, fg, bg):
    """Every cell of the span on background `bg`, every non-blank one in
    foreground `fg` (a blank's foreground does not show, so it may be any)."""
    cells = rows[row - 1]
    cells = cells + [(" ", "white", "black")] * (80 - len(cells))
    return all(cell_bg == bg and (ch == " " or cell_fg == fg)
               for ch, cell_fg, cell_bg in cells[col - 1:col - 1 + length])


# ---- checks ----------------------------------------------------------------

def check(condition, message):
    if not condition:
        raise AssertionError(message + "\nscreen:\n" + "\n".join(screen_text()))


def wait_for_file(path):
    wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, path)
    with open(path) as f:
        return f.read()


def normal_mode(stty):
    words = stty.split()
    return "icanon" in words and "echo" in words and "-icanon" not in words


def pane_flags():
    return tmux("display-message", "-p", "-t", "main",
                "#{alternate_on} #{cursor_flag}").split()


def worksheet_scenario(program, workdir):
    start(workdir, program)
    wait_for_text("FINANCE MENU")
    keys("a", "Enter")
    wait_for_text("SIMPLE INTEREST")
    typed("1000")
    keys("Enter")
    typed("8")
    keys("Enter")
    typed("10")
    keys("F1")
    wait_for_text("Total Amount =  1800  Dollars")

    rows = screen_text()
    check(rows[19].rstrip() == " " * 24 + "Total Amount =  1800  Dollars", "result line on row 20")
    check(rows[13][39:49] == "1000      ", "principal in its field")
    colours = coloured_rows()
    check(colours_match(colours, 1, 31, 17, "black", "white"), "title bar black on white")
    check(colours_match(colours, 14, 40, 4, "blue", "black"), "typed digits blue on black")
    check(colours_match(colours, 20, 25, 29, "white", "black"), "result in white on black")
    # The bar's last 14 blanks may be sent as an erase, which capture-pane
    # does not report; its text is checked.
    check(colours_match(colours, 23, 1, 64, "black", "white"), "key bar black on white")
    check(colours_match(colours, 23, 79, 2, "white", "black"), "key bar ends at column 78")

    keys("F2")
    wait_for(lambda: "1800" not in "".join(screen_text()), "F2 to start over")
    keys("Escape")
    status = wait_for_file(os.path.join(workdir, "status")).strip()
    check(status == "0", "exit status %s" % status)
    stty = wait_for_file(os.path.join(workdir, "stty_after"))
    check(normal_mode(stty), "terminal left in raw mode: " + stty)
    check(pane_flags() == ["0", "1"], "main screen and a visible cursor after the end")


def hand_over_scenario(program, workdir):
    start(workdir, program)
    wait_for_text("FINANCE MENU")
    keys("m", "Enter")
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
    keys("Enter")
    args = wait_for_file(os.path.join(workdir, "vx_args")).strip()
    check(args == "0", "VX given %s arguments" % args)
    check(normal_mode(wait_for_file(os.path.join(workdir, "vx_stty"))),
          "VX received the terminal in raw mode")
    status = wait_for_file(os.path.join(workdir, "status")).strip()
    check(status == "0", "VX's status came back as %s" % status)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    options = parser.parse_args()
    program = os.path.abspath(os.path.join(options.build_dir, "finance"))
    if not os.access(program, os.X_OK):
        print("no finance program at %s" % program, file=sys.stderr)
        return 1
    with open(CONFIG_FILE, "w") as f:
        f.write(CONFIG)
    failures = 0
    global server
    for number, scenario in enumerate((worksheet_scenario, hand_over_scenario)):
        server = "%s-%d" % (SOCKET, number)
        with tempfile.TemporaryDirectory() as workdir:
            try:
                scenario(program, workdir)
                print("ok   %s" % scenario.__name__)
            except AssertionError as error:
                failures += 1
                print("FAIL %s: %s" % (scenario.__name__, error))
            finally:
                tmux("kill-server", check=False)
    os.remove(CONFIG_FILE)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
