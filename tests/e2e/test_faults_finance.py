#!/usr/bin/env python3
"""finance under terminal faults in tmux (see fault_harness): resize storms,
terminating signals, stop and continue, a closed terminal, unknown and
cut-short escape sequences on the menu's choice field and in a worksheet
field, a paste of many digits into a field, standard input not a terminal.

Usage: test_faults_finance.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import fault_harness  # noqa: E402
from fault_harness import SLOW, check_rows_leave_no_trace, wait_for  # noqa: E402

CHOICE = (23, 40)  # the menu's one-cell choice field
FIELD_ROW, FIELD_COL, FIELD_WIDTH = 14, 40, 10  # the first field of worksheet A
DIGITS = "3141592653589793238462643383279502884197169399375105820974944592"
PASTE = (DIGITS * 16)[:1003]


def typed_into_field(keys):
    """The field's text and cursor column after `keys` are typed into a
    blank field from its first place: each digit overwrites the place under
    the cursor, and typing past the tenth place goes on at the first."""
    text = [" "] * FIELD_WIDTH
    for i, key in enumerate(keys):
        text[i % FIELD_WIDTH] = key
    return "".join(text), FIELD_COL + len(keys) % FIELD_WIDTH


def field(run):
    """The first field's text and the cursor's column, if it is in the field's row."""
    row, col, _ = run.cursor()
    return run.row(FIELD_ROW)[FIELD_COL - 1:FIELD_COL - 1 + FIELD_WIDTH], col if row == FIELD_ROW else None


def choice(run):
    return run.row(CHOICE[0])[CHOICE[1] - 1]


def open_worksheet_a(run):
    run.type("a")
    run.keys("Enter")
    return wait_for(lambda: "SIMPLE INTEREST" in run.row(1) and field(run)[1] == FIELD_COL, timeout=SLOW)


class Finance(fault_harness.Program):
    name = "finance"
    started_text = "FINANCE MENU"

    def reach_busy_screen(self, run):
        """Worksheet A with three numbers typed and its answer shown."""
        open_worksheet_a(run)
        for number in ("1000", "8"):
            run.type(number)
            run.keys("Enter")
        run.type("10")
        run.keys("F1")
        wait_for(lambda: "Total Amount =  1800  Dollars" in run.text(), timeout=SLOW)

    storm_keys = DIGITS[:len(fault_harness.STORM) * 2]

    def start_busy_work(self, run):
        """A thousand digits pasted into a field, each drawn as it comes."""
        open_worksheet_a(run)
        run.paste(PASTE)

    def busy_work_done(self, run, typed):
        return field(run) == typed_into_field(PASTE + typed)

    def check_keys_work(self, run, label, failures):
        run.keys("F2")
        if not wait_for(lambda: "1800" not in run.text() and field(run) == (" " * 10, FIELD_COL),
                        timeout=SLOW):
            failures.append(f"{label}: F2 did not start the worksheet over")

    def check_unknown_bytes(self, run, failures):
        """The choice field keeps its letter through every sequence (a key
        would replace it, Esc would end the program) and Enter then takes
        it; in a worksheet field only the typed digits show."""
        label = "finance unknown bytes"
        run.type("a")
        if not wait_for(lambda: choice(run) == "a", timeout=SLOW):
            failures.append(f"{label}: the choice field does not show a typed a")
            return
        bells = run.bells()
        fault_harness.send_unknown_bytes(run)
        if run.ended() or choice(run) != "a" or run.bells() != bells:
            failures.append(f"{label}: on the menu: choice {choice(run)!r}, "
                            f"{run.bells() - bells} bells, ended {run.ended()}")
        run.keys("Enter")
        if not wait_for(lambda: "SIMPLE INTEREST" in run.row(1), timeout=SLOW):
            failures.append(f"{label}: Enter did not open worksheet A")
            return
        check_rows_leave_no_trace(run, label + " in a field", field, typed_into_field, "0123456789",
                                  failures)
        # A character code page 437 lacks is no junk but a key: refused with the beep.
        before, bells = field(run), run.bells()
        run.bytes("e2 82 ac")
        if not wait_for(lambda: run.bells() == bells + 1, timeout=SLOW) or field(run) != before:
            failures.append(f"{label}: a euro sign in a field: {run.bells() - bells} bells, "
                            f"field {field(run)}, was {before}")

    def check_paste(self, run, failures):
        """A thousand digits pasted into a field all arrive, in order: the
        field ends as the editor's rules make of them."""
        label = "finance paste"
        if not open_worksheet_a(run):
            failures.append(f"{label}: worksheet A did not open")
            return
        run.paste(PASTE)
        want = typed_into_field(PASTE)
        if not wait_for(lambda: field(run) == want, timeout=SLOW):
            failures.append(f"{label}: field and cursor {field(run)}, want {want}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    return fault_harness.run_all(Finance(), parser.parse_args().build_dir)


if __name__ == "__main__":
    sys.exit(main())
