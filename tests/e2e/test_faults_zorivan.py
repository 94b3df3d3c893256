#!/usr/bin/env python3
"""zorivan under terminal faults in tmux (see fault_harness): resize storms,
terminating signals, stop and continue, a closed terminal, unknown and
cut-short escape sequences and a paste on its answer line, standard input
not a terminal.

Usage: test_faults_zorivan.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import string
import sys

sys.path.insert(0, os.path.dirname(__file__))
import fault_harness  # noqa: E402
from fault_harness import SLOW, check_rows_leave_no_trace, wait_for  # noqa: E402

TITLE_ROW = 14
TITLE_ANSWER_COL = 57  # after "ARE YOU READY TO PROCEED  (Y/N)  ? "
QUESTION_ROW = 4
QUESTION_ANSWER_COL = 73  # after "Play No. First Card  ? "
PASTE = "".join(string.ascii_uppercase[(i * 7) % 26] + str(i % 10) for i in range(125))


def answer(run, row, col):
    """The typed line from (row, col) on, over the rows it wraps onto."""
    text = run.row(row)[col - 1:] + "".join(run.row(r) for r in range(row + 1, 25))
    return text.rstrip()


def title_answer(run):
    return answer(run, TITLE_ROW, TITLE_ANSWER_COL)


def instructions_shown(run):
    return run.row(24).startswith("Are you ready to play")


class Zorivan(fault_harness.Program):
    name = "zorivan"
    started_text = "ARE YOU READY TO PROCEED"

    def reach_busy_screen(self, run):
        """The dealt tableau with the first question asked."""
        run.type("Y")
        run.keys("Enter")
        wait_for(lambda: instructions_shown(run), timeout=SLOW)
        run.keys("Enter")
        wait_for(lambda: self.question_asked(run) and run.cursor()[:2] == (4, QUESTION_ANSWER_COL),
                 timeout=SLOW)

    @staticmethod
    def question_asked(run):
        return run.row(QUESTION_ROW)[49:71] == "Play No. First Card  ?"

    storm_keys = "Q1W2E3"

    def start_busy_work(self, run):
        """The deal: nine card faces drawn one by one, a tone after each."""
        run.type("Y")
        run.keys("Enter")
        wait_for(lambda: instructions_shown(run), timeout=SLOW)
        run.keys("Enter")

    def busy_work_done(self, run, typed):
        """The keys typed during the deal answer the first question."""
        return (self.question_asked(run)
                and run.row(QUESTION_ROW)[QUESTION_ANSWER_COL - 1:].rstrip() == typed
                and run.cursor()[:2] == (QUESTION_ROW, QUESTION_ANSWER_COL + len(typed)))

    def check_keys_work(self, run, label, failures):
        run.type("Q")
        if not wait_for(lambda: run.row(QUESTION_ROW)[QUESTION_ANSWER_COL - 1:].rstrip() == "Q",
                        timeout=SLOW):
            failures.append(f"{label}: a typed Q did not reach the answer line")

    def check_unknown_bytes(self, run, failures):
        """On the title's answer line: nothing but the typed letters shows,
        and Esc, Y and Enter then go on to the instructions."""
        label = "zorivan unknown bytes"
        run.type("ab")
        check_rows_leave_no_trace(run, label, title_answer, lambda typed: "ab" + typed,
                                  string.ascii_lowercase[2:], failures)
        fault_harness.send_unknown_bytes(run)
        run.type("Z")
        if not wait_for(lambda: title_answer(run).endswith("Z"), timeout=SLOW):
            failures.append(f"{label}: after all sequences at once: {title_answer(run)!r}")
        self.go_on_after_clearing(run, label, failures)

    def check_paste(self, run, failures):
        """A long answer pasted at once: every character shows, in order,
        wrapped over the rows below; the game still goes on."""
        label = "zorivan paste"
        run.paste(PASTE)
        if not wait_for(lambda: title_answer(run) == PASTE, timeout=SLOW):
            failures.append(f"{label}: the answer line shows {title_answer(run)!r}")
        end = TITLE_ANSWER_COL - 1 + len(PASTE)
        want_cursor = (TITLE_ROW + end // 80, end % 80 + 1)
        if run.cursor()[:2] != want_cursor:
            failures.append(f"{label}: cursor at {run.cursor()[:2]}, want {want_cursor}")
        self.go_on_after_clearing(run, label, failures)

    @staticmethod
    def go_on_after_clearing(run, label, failures):
        run.keys("Escape")
        if not wait_for(lambda: title_answer(run) == "", timeout=SLOW):
            failures.append(f"{label}: Esc did not clear the answer line: {title_answer(run)!r}")
            return
        run.type("Y")
        run.keys("Enter")
        if not wait_for(lambda: instructions_shown(run), timeout=SLOW):
            failures.append(f"{label}: Y and Enter did not lead to the instructions")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    return fault_harness.run_all(Zorivan(), parser.parse_args().build_dir)


if __name__ == "__main__":
    sys.exit(main())
