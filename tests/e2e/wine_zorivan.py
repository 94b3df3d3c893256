#!/usr/bin/env python3
"""zorivan.exe under wine in tmux at 80x25: from the title to a deal, a
refused play (two cards that do not make eleven) and an accepted one (the
cards wiped), then Ctrl+C at the next question: "*Break*", a key, status 1,
the last picture left in the console and the terminal given back.

Usage: wine_zorivan.py --build-dir DIR   (exit status 0 on success)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from screen_reader import text_of  # noqa: E402
from test_zorivan import (POINTS, SLOTS, Failure, capture, check, find_play,  # noqa: E402
                          read_card, type_line, wiped)
import tmux_driver  # noqa: E402
import under_wine  # noqa: E402

TIMEOUT = 20.0
DEALS_MAX = 5  # deals tried for one with a play in it


def screen_text(tmux):
    return "\n".join(text_of(capture(tmux), r) for r in range(1, 26))


def wait_for(tmux, predicate, what, timeout=TIMEOUT):
    screen = tmux_driver.wait_for(lambda: (lambda s: s if predicate(s) else None)(capture(tmux)),
                                  timeout=timeout, step=0.1)
    if not screen:
        raise Failure("timed out waiting for %s\n%s" % (what, screen_text(tmux)))
    return screen


def shows(text):
    return lambda s: any(text in text_of(s, r) for r in range(1, 26))


def first_question(s):
    return text_of(s, 4, 50, 22) == "Play No. First Card  ?"


def refused_pair(cards):
    names = list(cards)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if POINTS[cards[a][0]] + POINTS[cards[b][0]] != 11:
                return [a, b, ""]
    return None


def deal_with_a_play(tmux):
    """The cards of a deal that has a play, a lost game answered with
    another deal while there is none."""
    for _ in range(DEALS_MAX):
        screen = wait_for(tmux, first_question, "the first question")
        cards = {name: read_card(screen, row, col) for name, row, col in SLOTS}
        if find_play(cards):
            return cards
        for _ in range(2):  # no play: refills until the game is lost
            type_line(tmux, "")
        wait_for(tmux, shows("Another game (Y/N) ?"), "the replay question")
        type_line(tmux, "Y")
    raise Failure("no deal with a play in %d deals" % DEALS_MAX)


def session(tmux):
    wait_for(tmux, lambda s: "ARE YOU READY TO PROCEED" in text_of(s, 14), "the title",
             under_wine.FIRST_FRAME_TIMEOUT)
    type_line(tmux, "Y")
    wait_for(tmux, lambda s: text_of(s, 24).startswith("Are you ready to play"), "the instructions")
    type_line(tmux, "")
    cards = deal_with_a_play(tmux)

    refused = refused_pair(cards)
    if refused:
        for answer in refused:
            type_line(tmux, answer)
        wait_for(tmux, shows("WRONG VALUES"), "the refusal")
        wait_for(tmux, first_question, "the first question again")
        screen = capture(tmux)
        check(all(text_of(screen, row, col + 1, 1) != " " for name, row, col in SLOTS
                  if name in refused), "refused cards left in place")

    play = find_play(cards)
    for answer in play:
        type_line(tmux, answer)
    named = [(row, col) for name, row, col in SLOTS if name in play]
    wait_for(tmux, lambda s: all(wiped(s, r, c) for r, c in named), "the play's cards wiped")

    wait_for(tmux, first_question, "the next question")
    tmux.keys("C-c")
    wait_for(tmux, shows("*Break*"), "*Break*")
    wait_for(tmux, shows("Hit any key"), "the report's key")
    # Keys typed during the report's pause are thrown away: a key is typed
    # until one ends the program.
    def key_ends_it():
        tmux.keys("x")
        return tmux_driver.wait_for(lambda: tmux.status() is not None, timeout=0.5)
    check(tmux_driver.wait_for(key_ends_it, timeout=TIMEOUT), "the program did not end")
    check(tmux.status() == "1", "exit status %s after *Break*" % tmux.status())
    check("*Break*" in tmux.text(), "the last picture not left in the console:\n" + tmux.text())
    check(under_wine.terminal_given_back(tmux),
          "terminal left in raw mode: " + tmux.tty_modes("-a"))
    check(tmux.display("#{cursor_flag}") == "1", "cursor left hidden")


if __name__ == "__main__":
    sys.exit(under_wine.main("zorivan", lambda tmux, build_dir, exe: session(tmux), Failure))
