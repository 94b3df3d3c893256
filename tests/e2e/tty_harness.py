"""Shared pieces of the real-terminal checks of the terminal device: a tmux
server of our own, the probe program, and reading a pane back as cells."""
import os
import re
import shutil
import subprocess
import tempfile
import time

ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
# Code page 437 glyphs of codes 1-31 and 127 (the rest decode as cp437).
LOW_GLYPHS = ("\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c"
              "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc")


def glyph(code):
    if code == 0:
        return " "
    if code < 32:
        return LOW_GLYPHS[code - 1]
    if code == 127:
        return "\u2302"
    return bytes([code]).decode("cp437")


class Tmux:
    """A private tmux server (its own socket) running the program, viewed
    through a second one whose pane shows what the first one's client draws:
    capture-pane of the first alone leaves out cells that an erase filled
    with a background colour, which the view shows as a user sees them."""

    count = 0

    def __init__(self, name):
        Tmux.count += 1
        self.socket = f"{name}_{os.getpid()}_{Tmux.count}"
        self.view_socket = self.socket + "_view"
        self.dir = tempfile.mkdtemp(prefix=name + "_")

    def _tmux(self, socket, args, check=True):
        return subprocess.run(["tmux", "-f", "/dev/null", "-L", socket, *args],
                              capture_output=True, text=True, check=check).stdout

    def run(self, *args, check=True):
        return self._tmux(self.socket, args, check)

    def view(self, *args, check=True):
        return self._tmux(self.view_socket, args, check)

    def start(self, command, cols=80, rows=25):
        """Runs the shell command `command` in the pane."""
        self.run("new-session", "-d", "-x", str(cols), "-y", str(rows), command)
        self.run("set-option", "-g", "status", "off")
        self.run("set-option", "-g", "remain-on-exit", "on")
        self.view("new-session", "-d", "-x", str(cols), "-y", str(rows),
                  f"env -u TMUX tmux -f /dev/null -L {self.socket} attach")
        self.view("set-option", "-g", "status", "off")

    def resize(self, cols, rows):
        self.view("resize-window", "-x", str(cols), "-y", str(rows))

    def display(self, fmt):
        return self.run("display-message", "-p", fmt).strip()

    def keys(self, *keys):
        self.run("send-keys", *keys)

    def capture(self):
        return self.view("capture-pane", "-p", "-e", "-N")

    def cursor(self):
        """(x, y, shown) of the cursor the user sees, x and y from 0."""
        x, y, flag = self.view("display-message", "-p", "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x), int(y), flag == "1"

    def status(self):
        try:
            with open(os.path.join(self.dir, "status")) as f:
                return f.read().strip()
        except FileNotFoundError:
            return None

    def close(self):
        self.view("kill-server", check=False)
        self.run("kill-server", check=False)
        shutil.rmtree(self.dir, ignore_errors=True)


def wait_for(predicate, timeout=5.0, step=0.05):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def probe_path(build_dir):
    return os.path.join(build_dir, "tests", "tty_probe")


def probe_command(build_dir, directory):
    """The probe, its exit status written to DIR/status."""
    return f"{probe_path(build_dir)} {directory}; echo $? > {directory}/status"


def read_pid(directory):
    try:
        with open(os.path.join(directory, "pid")) as f:
            return int(f.read())
    except (FileNotFoundError, ValueError):
        return None


def read_model(directory):
    try:
        with open(os.path.join(directory, "model")) as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        return None
    frame = int(lines[0].split()[1])
    cursor = [int(x) for x in lines[1].split()[1:]]
    cells = [[tuple(int(v) for v in item.split(":")) for item in line.split()] for line in lines[2:27]]
    return {"frame": frame, "cursor": cursor, "cells": cells}


def _sgr(params, state):
    values = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(values):
        v = values[i]
        if v == 0:
            state.update(fg=None, bg=None, blink=False)
        elif v == 5:
            state["blink"] = True
        elif v == 25:
            state["blink"] = False
        elif 30 <= v <= 37:
            state["fg"] = ANSI_TO_PC[v - 30]
        elif 90 <= v <= 97:
            state["fg"] = 8 + ANSI_TO_PC[v - 90]
        elif v == 39:
            state["fg"] = None
        elif 40 <= v <= 47:
            state["bg"] = ANSI_TO_PC[v - 40]
        elif 100 <= v <= 107:
            state["bg"] = 8 + ANSI_TO_PC[v - 100]
        elif v == 49:
            state["bg"] = None
        elif v in (38, 48) and i + 2 < len(values) and values[i + 1] == 5:
            n = values[i + 2]
            state["fg" if v == 38 else "bg"] = (ANSI_TO_PC[n] if n < 8 else 8 + ANSI_TO_PC[n - 8]) if n < 16 else ("256", n)
            i += 2
        i += 1


def parse_capture(text, rows):
    """The pane as rows of (character, fg, bg, blink), colours as PC numbers."""
    grid = []
    state = {"fg": None, "bg": None, "blink": False}  # carries over line ends
    for line in text.split("\n")[:rows]:
        cells = []
        i = 0
        while i < len(line):
            m = re.match(r"\x1b\[([0-9;:]*)m", line[i:])
            if m:
                _sgr(m.group(1), state)
                i += len(m.group(0))
                continue
            cells.append((line[i], state["fg"], state["bg"], state["blink"]))
            i += 1
        grid.append(cells)
    return grid


def mismatches(model, grid, rows):
    """Cells where the pane differs from the model: glyph, colours, blink
    (a blank only by its background)."""
    bad = []
    for r in range(rows):
        for c in range(80):
            code, attr = model["cells"][r][c]
            got = grid[r][c] if r < len(grid) and c < len(grid[r]) else (" ", None, 0, False)
            ch, fg, bg, blink = got
            want_bg = (attr >> 4) & 7
            if code in (0, 32):
                ok = ch == " " and bg == want_bg
            else:
                ok = (ch == glyph(code) and fg == attr & 15 and bg == want_bg and blink == bool(attr & 128))
            if not ok:
                bad.append(f"({r + 1},{c + 1}) want {code}:{attr:#x} got {got}")
    return bad


def cursor_problem(tmux, model, rows):
    row, col, visible = model["cursor"][:3]
    shown = visible and row <= rows
    x, y, flag = tmux.cursor()
    if flag != bool(shown):
        return f"cursor visible {flag}, model {shown}"
    if shown and (y + 1, x + 1) != (row, col):
        return f"cursor at {y + 1},{x + 1}, model {row},{col}"
    return None
