#!/usr/bin/env python3
"""zorivan on a real terminal (tmux at 80x25).

Answers the title and the instructions, lets a game be dealt, reads the
screen back with its colours and checks it against the screen model's golden
screens and the card faces' rules, makes one play, ends the program and
checks that it left with status 0 and the terminal as it found it.
"""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "..", "cardgame", "golden")
sys.path.insert(0, HERE)
from screen_reader import attribute, parse, text_of  # noqa: E402
import tmux_driver  # noqa: E402

# Colour letters of the golden screens: attribute to letter.
LETTERS = {0x07: ".", 0x00: "k", 0x01: "b", 0x02: "g", 0x04: "r", 0x0E: "y",
           0x71: "E", 0x74: "R", 0x70: "K", 0x77: "W", 0x0F: "w"}
ATTRS = {letter: attr for attr, letter in LETTERS.items()}
SUITS = {"\u2665": ("H", 4), "\u2666": ("D", 4), "\u2663": ("C", 0), "\u2660": ("S", 0)}
POINTS = {"A": 1, "T": 10, "J": 15, "Q": 25, "K": 35, **{str(n): n for n in range(2, 10)}}
SLOTS = [("Q1", 2, 10), ("Q2", 2, 20), ("Q3", 2, 30), ("W1", 10, 10), ("W2", 10, 20),
         ("W3", 10, 30), ("E1", 18, 10), ("E2", 18, 20), ("E3", 18, 30)]
TIMEOUT = 20.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def start_shell():
    """A shell in an 80x25 tmux pane (TERM=tmux-256color), read directly (no view)."""
    tmux = tmux_driver.Tmux("zorivan_e2e", view=False, term="tmux-256color")
    tmux.start("sh")
    return tmux


def type_line(tmux, text):
    if text:
        tmux.type(text)
    tmux.keys("Enter")


def capture(tmux):
    """The 25 rows as lists of (character, PC attribute), None for colours
    no attribute holds; the terminal's default colours read as 7 on 0."""
    grid = parse(tmux.capture(), 25, 80, default_fg=7, default_bg=0)
    return [[(cell.ch, attribute(cell)) for cell in row] for row in grid]


def wait_for(tmux, predicate, what):
    screen = tmux_driver.wait_for(lambda: (lambda s: s if predicate(s) else None)(capture(tmux)),
                                  timeout=TIMEOUT, step=0.1)
    if not screen:
        raise Failure("timed out waiting for " + what + "\n" +
                      "\n".join(text_of(capture(tmux), r) for r in range(1, 26)))
    return screen


def load_golden(name):
    """{(row, col): (text, letter)} from a golden screen file."""
    cells = {}
    with open(os.path.join(GOLDEN, name + ".txt"), encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f if not l.startswith("#")]
    first_col = 1
    for i in range(0, len(lines), 2):
        row = int(lines[i][:2])
        text = lines[i][lines[i].index("|") + 1:-1]
        colours = lines[i + 1][lines[i + 1].index("|") + 1:-1]
        for k, (ch, letter) in enumerate(zip(text, colours)):
            cells[(row, first_col + k)] = (ch, letter)
    return cells


def compare_with_golden(screen, name, skip=lambda row, col: False):
    for (row, col), (ch, letter) in load_golden(name).items():
        if skip(row, col):
            continue
        got_ch, attr = screen[row - 1][col - 1]
        got_letter = LETTERS.get(attr, "?")
        if ch == " " and got_ch == " ":
            # A blank's foreground cannot be seen; the renderer may leave it.
            got_letter, letter = None if attr is None else attr >> 4, ATTRS[letter] >> 4
        check((got_ch, got_letter) == (ch, letter),
              "%s: row %d col %d shows %r in %s, expected %r in %s" %
              (name, row, col, got_ch, got_letter, ch, letter))


def read_card(screen, row, col):
    """The card face at a slot: its rank letter, suit letter and the checks of
    its layout; the cells the golden deal screen does not fix."""
    face, face_attr = screen[row - 1][col]
    suit_glyph, suit_attr = screen[row + 1][col + 2]
    check(suit_glyph in SUITS, "no suit at row %d col %d: %r" % (row + 2, col + 3, suit_glyph))
    suit, colour = SUITS[suit_glyph]
    marks = 0x70 + colour
    check(face in POINTS, "no rank letter at row %d col %d" % (row, col + 1))
    check(screen[row + 3][col + 4] == (face, marks), "lower corner of the card at %d,%d" % (row, col))
    check(face_attr == marks and suit_attr == marks, "marks colour of the card at %d,%d" % (row, col))
    return face, suit


def mark_cells(row, col):
    return {(row, col + 1), (row + 2, col + 3), (row + 4, col + 5)}


def find_play(cards):
    names = list(cards)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if POINTS[cards[a][0]] + POINTS[cards[b][0]] == 11:
                return [a, b, ""]
    for i, a in enumerate(names):
        for j, b in enumerate(names[i + 1:], i + 1):
            for c in names[j + 1:]:
                if sum(POINTS[cards[n][0]] for n in (a, b, c)) == 75:
                    return [a, b, c]
    return None


def wiped(screen, row, col):
    return all(screen[r - 1][c - 1][0] == " " and screen[r - 1][c - 1][1] in range(16)
               for r in range(row, row + 5) for c in range(col, col + 7))


def play_session(tmux, program):
    workdir = tmux.dir
    type_line(tmux, "stty -g > %s/before; %s; echo $? > %s/status; stty -g > %s/after" %
              (workdir, program, workdir, workdir))

    screen = wait_for(tmux, lambda s: "ARE YOU READY TO PROCEED" in text_of(s, 14), "the title")
    compare_with_golden(screen, "title_screen")
    type_line(tmux, "Y")

    screen = wait_for(tmux, lambda s: text_of(s, 24).startswith("Are you ready to play"),
                      "the instructions")
    compare_with_golden(screen, "instructions")
    type_line(tmux, "")

    screen = wait_for(tmux, lambda s: text_of(s, 4, 50, 22) == "Play No. First Card  ?",
                      "the first question")
    cards = {name: read_card(screen, row, col) for name, row, col in SLOTS}
    check(len(set(cards.values())) == 9, "nine different cards: %r" % cards)
    marks = set().union(*(mark_cells(row, col) for _, row, col in SLOTS))
    compare_with_golden(screen, "dealt_tableau", lambda r, c: (r, c) in marks)

    play = find_play(cards)
    if play:
        for answer in play:
            type_line(tmux, answer)
        named = [(row, col) for name, row, col in SLOTS if name in play]
        wait_for(tmux, lambda s: all(wiped(s, r, c) for r, c in named), "the play's cards wiped")
    # A refill request fills the emptied slots until a card has to be held
    # (at once on a full board); the next request, with no play between, loses.
    for _ in range(2):
        type_line(tmux, "")
    screen = wait_for(tmux, lambda s: text_of(s, 9, 50, 20) == "Another game (Y/N) ?",
                      "the replay question")
    check(text_of(screen, 7, 55, 10) == "YOU LOOSE!", "the loss message")
    type_line(tmux, "N")

    # The shell writes "after" last; it is complete once it ends its line.
    check(tmux_driver.wait_for(lambda: tmux.file("after") is not None, timeout=TIMEOUT, step=0.1),
          "the program did not end")
    status = tmux.file("status")
    check(status == "0", "exit status %s" % status)
    before, after = tmux.file("before"), tmux.file("after")
    check(before == after, "terminal modes not restored: %s -> %s" % (before, after))
    check(tmux.display("#{alternate_on}") == "0", "still on the alternate screen")
    check(tmux.display("#{cursor_flag}") == "1", "cursor left hidden")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build_dir), "zorivan")
    if not shutil.which("tmux"):
        print("tmux not found")
        return 1
    if not os.access(program, os.X_OK):
        print("no program at " + program)
        return 1
    tmux = start_shell()
    try:
        play_session(tmux, program)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        tmux.close()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
