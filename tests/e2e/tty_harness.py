"""The probe program of the real-terminal checks of the terminal device:
how to run it, the model and keys it records, and the pane (read with
screen_reader) compared with its model."""
import os

from screen_reader import attribute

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


def mismatches(model, grid, rows):
    """Cells where the pane (screen_reader.parse with default colours None)
    differs from the model: glyph, colours, blink (a blank only by its
    background)."""
    bad = []
    for r in range(rows):
        for c in range(80):
            code, attr = model["cells"][r][c]
            got = grid[r][c]
            if code in (0, 32):
                ok = got.ch == " " and got.bg == (attr >> 4) & 7
            else:
                ok = got.ch == glyph(code) and attribute(got) == attr
            if not ok:
                bad.append(f"({r + 1},{c + 1}) want {code}:{attr:#x} got {tuple(got)}")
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
