#!/usr/bin/env python3
"""The terminal at the edges of a run, with both programs in tmux: the last
picture at every end (without an alternate screen, after a failure report,
at the hand-over to "VX"), job control (started in the background; stopped
from outside, then bg, then fg), keys held while the screen is too small,
mouse reporting left on by another program, a terminal that cannot show a
full screen (TERM=dumb), and one that never answers the start-up probe.

Usage: test_terminal_edges.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import pty
import select
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from fault_harness import MARKER, SLOW  # noqa: E402
from tmux_driver import Tmux, process_gone, process_state, wait_for  # noqa: E402

ROWS, COLS = 25, 80
MENU = "FINANCE MENU"
SHELL = "env PS1='$ ' bash --norc --noprofile -i"


class Shell:
    """An interactive shell with job control in a tmux pane: commands are
    typed into it as a user would."""

    def __init__(self, name, alternate_screen=True):
        self.tmux = Tmux(name)
        self.dir = self.tmux.dir
        self.tmux.start(SHELL, cols=COLS, rows=ROWS)
        if not alternate_screen:
            self.tmux.run("set-option", "-g", "-w", "alternate-screen", "off")
        wait_for(lambda: "$" in self.text())
        self.type(f"echo {MARKER}")

    def type(self, line):
        self.tmux.type(line)
        self.tmux.keys("Enter")

    def text(self):
        return self.tmux.text()

    def rows(self):
        return self.text().split("\n")

    def row_of(self, text):
        """The first row (from 1) that holds `text`, or None."""
        for i, line in enumerate(self.rows()):
            if text in line:
                return i + 1
        return None

    def cursor_row(self):
        return int(self.tmux.display("#{cursor_y}")) + 1

    def alternate(self):
        return self.tmux.display("#{alternate_on}") == "1"

    def raw(self):
        return self.tmux.raw()

    def file(self, name):
        return self.tmux.file(name)

    def close(self):
        self.tmux.close()


# ---- the last picture ------------------------------------------------------

def check_end_without_alternate_screen(build, failures):
    """tmux with alternate-screen off: finance ends on Esc on a cleared
    screen, so nothing of it is left when the prompt comes back."""
    sh = Shell("edges_noalt", alternate_screen=False)
    try:
        sh.type(f"{build}/finance; echo status=$?")
        if not wait_for(lambda: MENU in sh.text(), timeout=SLOW):
            failures.append("no alternate screen: finance did not start")
            return
        sh.tmux.keys("Escape")
        if not wait_for(lambda: "status=0" in sh.text(), timeout=SLOW):
            failures.append("no alternate screen: finance did not end on Esc")
            return
        if MENU in sh.text() or "VANTRIX" in sh.text():
            failures.append(f"no alternate screen: the menu is left behind: {sh.text()[:400]!r}")
    finally:
        sh.close()


def check_failure_report_kept(build, failures):
    """zorivan's Ctrl+C at a question: "*Break*" and the report's wait end
    the program; both stay on the screen, with the prompt below, with and
    without an alternate screen."""
    for alternate_screen in (True, False):
        report_kept(build, alternate_screen, failures)


def report_kept(build, alternate_screen, failures):
    sh = Shell("edges_report", alternate_screen=alternate_screen)
    try:
        sh.type(f"{build}/zorivan; echo status=$?")
        if not wait_for(lambda: "PROCEED" in sh.text(), timeout=SLOW):
            failures.append("failure report: zorivan did not reach its first question")
            return
        sh.tmux.keys("C-c")
        if not wait_for(lambda: "Hit any key to return to system" in sh.text(), timeout=SLOW):
            failures.append("failure report: no report after Ctrl+C")
            return
        # Keys typed during the report's pause are thrown away: type until one counts.
        def ended():
            sh.tmux.keys("x")
            return "status=1" in sh.text()

        if not wait_for(ended, timeout=SLOW, step=0.3):
            failures.append(f"failure report: zorivan did not end: {sh.text()[-300:]!r}")
            return
        if sh.alternate():
            failures.append("failure report: still on the alternate screen")
        brk, hit, status = (sh.row_of(t) for t in ("*Break*", "Hit any key", "status=1"))
        if not brk or not hit or not (brk < hit < status):
            failures.append(f"failure report (alternate screen {alternate_screen}): "
                            f"not kept above the prompt: {sh.text()!r}")
    finally:
        sh.close()


VX_SCRIPT = """#!/bin/sh
echo started > {dir}/vx
exec sleep 600
"""


def check_hand_over_keeps_menu(build, failures):
    """M on the menu starts "VX" in finance's place: the menu stays on the
    main screen for it, the cursor below the menu."""
    sh = Shell("edges_vx")
    try:
        vx = os.path.join(sh.dir, "VX")
        with open(vx, "w") as f:
            f.write(VX_SCRIPT.format(dir=sh.dir))
        os.chmod(vx, 0o755)
        sh.type(f"cd {sh.dir} && {build}/finance")
        if not wait_for(lambda: MENU in sh.text(), timeout=SLOW):
            failures.append("hand-over: finance did not start")
            return
        sh.tmux.type("m")
        sh.tmux.keys("Enter")
        if not wait_for(lambda: sh.file("vx"), timeout=SLOW):
            failures.append("hand-over: VX did not start")
            return
        if not wait_for(lambda: not sh.alternate(), timeout=SLOW):
            failures.append("hand-over: VX started on the alternate screen")
        if not wait_for(lambda: MENU in sh.text() and "M - EXIT" in sh.text(), timeout=SLOW):
            failures.append(f"hand-over: the menu is not on the main screen: {sh.text()[:300]!r}")
            return
        last = max(i + 1 for i, line in enumerate(sh.rows()) if line.strip())
        if sh.cursor_row() != last + 1:
            failures.append(f"hand-over: cursor on row {sh.cursor_row()}, want {last + 1}")
    finally:
        sh.close()


# ---- job control -------------------------------------------------------------

def check_background_start(build, failures):
    """finance & : nothing drawn and nothing read until fg; then raw mode and
    the menu. Stopped from outside, then bg, then fg: raw mode and the menu
    again. Esc then ends it with the terminal as before."""
    sh = Shell("edges_jobs")
    try:
        sh.type(f"stty -g > {sh.dir}/before; {build}/finance & echo $! > {sh.dir}/pid")
        pid = wait_for(lambda: sh.file("pid"), timeout=SLOW)
        if not pid:
            failures.append("background: no pid")
            return
        pid = int(pid)
        if not wait_for(lambda: process_state(pid) == "T", timeout=SLOW):
            failures.append(f"background: finance not stopped waiting for the terminal "
                            f"(state {process_state(pid)})")
        sh.type("echo typed-while-in-background")
        wait_for(lambda: sh.text().count("typed-while-in-background") >= 2, timeout=SLOW)
        if MENU in sh.text() or sh.alternate():
            failures.append(f"background: finance drew over the shell: {sh.text()[:300]!r}")
        if sh.text().count("typed-while-in-background") < 2:
            failures.append(f"background: the shell lost typed text: {sh.text()[:300]!r}")
        sh.type("fg")
        if not wait_for(lambda: MENU in sh.text() and sh.raw(), timeout=SLOW):
            failures.append("fg: no menu in raw mode")
            return
        os.kill(pid, signal.SIGTSTP)
        if not wait_for(lambda: process_state(pid) == "T" and not sh.raw() and not sh.alternate(),
                        timeout=SLOW):
            failures.append("SIGTSTP: not stopped with the terminal given back")
        sh.type("bg")
        time.sleep(0.5)
        if sh.alternate() or sh.raw():
            failures.append("bg: finance took the terminal while in the background")
        sh.type("fg")
        if not wait_for(lambda: MENU in sh.text() and sh.raw() and sh.alternate(), timeout=SLOW):
            failures.append(f"fg after bg: no menu in raw mode: {sh.text()[:200]!r}")
            return
        sh.tmux.keys("Escape")
        if not wait_for(lambda: process_gone(pid), timeout=SLOW):
            failures.append("fg after bg: Esc did not end finance")
            return
        sh.type(f"stty -g > {sh.dir}/after")
        after = wait_for(lambda: sh.file("after"), timeout=SLOW)
        if after != sh.file("before"):
            failures.append("job control: terminal modes not as before")
    finally:
        sh.close()


# ---- keys while the screen is too small, mouse reporting --------------------

def check_keys_held_while_too_small(build, failures):
    """Esc typed while the too-small notice is up waits for the screen to
    fit again; only then does it end finance."""
    sh = Shell("edges_small")
    try:
        sh.type(f"{build}/finance; echo status=$?")
        if not wait_for(lambda: MENU in sh.text(), timeout=SLOW):
            failures.append("too small: finance did not start")
            return
        sh.tmux.resize(60, 20)
        if not wait_for(lambda: "needs 80x24" in sh.text(), timeout=SLOW):
            failures.append(f"too small: no notice: {sh.text()[:200]!r}")
            return
        sh.tmux.keys("Escape")
        time.sleep(1.0)
        if "status=" in sh.text():
            failures.append("too small: Esc ended finance unseen")
            return
        sh.tmux.resize(COLS, ROWS)
        if not wait_for(lambda: "status=0" in sh.text(), timeout=SLOW):
            failures.append("too small: the held Esc was not acted on once the screen fitted")
    finally:
        sh.close()


def check_mouse_reporting_off(build, failures):
    """Mouse reporting left on by another program is turned off at start."""
    sh = Shell("edges_mouse")
    try:
        sh.type(f"printf '\\033[?1000h\\033[?1002h\\033[?1003h\\033[?1006h'; {build}/finance")
        if not wait_for(lambda: MENU in sh.text(), timeout=SLOW):
            failures.append("mouse: finance did not start")
            return
        flags = "#{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag}"
        if not wait_for(lambda: sh.tmux.display(flags) == "0000", timeout=SLOW):
            failures.append(f"mouse: reporting still on ({sh.tmux.display(flags)})")
        sh.tmux.keys("Escape")
    finally:
        sh.close()


# ---- terminals that cannot or do not answer ---------------------------------

def check_dumb_terminal(build, failures):
    """TERM=dumb, empty or unset: one line on standard error, status 1,
    nothing written to the terminal and its modes untouched."""
    for label, env in (("dumb", {"TERM": "dumb"}), ("empty", {"TERM": ""}), ("unset", None)):
        environment = dict(os.environ)
        environment.pop("TERM", None)
        if env:
            environment.update(env)
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(f"{build}/finance", [f"{build}/finance"], environment)
        output = b""
        status = None
        end = time.monotonic() + SLOW
        while time.monotonic() < end:
            if not select.select([fd], [], [], 0.1)[0]:
                done, done_status = os.waitpid(pid, os.WNOHANG)
                if done:
                    status = done_status
                    break
                continue
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        if status is None:
            try:
                os.kill(pid, signal.SIGKILL)  # still running: it took the terminal
            except ProcessLookupError:
                pass
            _, status = os.waitpid(pid, 0)
        os.close(fd)
        text = output.decode(errors="replace")
        lines = [line for line in text.split("\r\n") if line]
        if os.waitstatus_to_exitcode(status) != 1 or "\x1b" in text or len(lines) != 1 \
                or "full-screen terminal" not in text:
            failures.append(f"TERM {label}: status {os.waitstatus_to_exitcode(status)}, "
                            f"output {text!r}")


FIRST_FRAME_GAP = 0.15  # seconds; a program that waited for the answer took 0.2 s or more


def check_silent_terminal(build, failures):
    """A terminal that never answers the start-up probe gets the first frame
    right after the probe, not after a wait for the answer."""
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm")
        os.execve(f"{build}/finance", [f"{build}/finance"], env)
    output = b""
    probe_seen = frame_seen = None
    end = time.monotonic() + SLOW
    try:
        while time.monotonic() < end and frame_seen is None:
            if not select.select([fd], [], [], 0.05)[0]:
                continue
            output += os.read(fd, 65536)
            now = time.monotonic()
            if probe_seen is None and b"\x1b[6n" in output:
                probe_seen = now
            if probe_seen is not None and MENU.encode() in output:
                frame_seen = now
        if probe_seen is None or frame_seen is None:
            failures.append(f"silent terminal: probe or menu never came: {output[:200]!r}")
        elif frame_seen - probe_seen > FIRST_FRAME_GAP:
            failures.append(f"silent terminal: the menu came {frame_seen - probe_seen:.3f} s "
                            "after the probe")
    finally:
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
        os.close(fd)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    build = os.path.abspath(parser.parse_args().build_dir)
    programs = {"finance": f"{build}/finance", "zorivan": f"{build}/zorivan"}
    if not all(os.path.exists(p) for p in programs.values()):
        print("SKIP programs not built")
        return 0
    failures = []
    for check in (check_end_without_alternate_screen, check_failure_report_kept,
                  check_hand_over_keeps_menu, check_background_start,
                  check_keys_held_while_too_small, check_mouse_reporting_off,
                  check_dumb_terminal, check_silent_terminal):
        check(build, failures)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
