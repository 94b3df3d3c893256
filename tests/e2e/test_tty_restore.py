#!/usr/bin/env python3
"""The terminal is given back on every way out of the terminal device: a
normal end, a failure report, terminating signals sent from outside and
crash signals (cooked mode as before, the main screen, the cursor shown);
raw mode comes back after SIGSTOP/SIGCONT; a closed terminal ends the
program; standard input that is not a terminal is refused."""
import argparse
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmux_driver import Tmux, process_gone, wait_for  # noqa: E402
from tty_harness import probe_path, read_model, read_pid  # noqa: E402


def start(build_dir, name):
    tmux = Tmux(name)
    d = tmux.dir
    tmux.start(f"ulimit -c 0; stty -g > {d}/before; {probe_path(build_dir)} {d} 2> {d}/err;"
               f" echo $? > {d}/status; stty -g > {d}/after; sleep 60")
    ok = wait_for(lambda: read_model(d)) and wait_for(tmux.raw)
    return tmux, ok


def check_restored(tmux, label, status, failures):
    if not wait_for(lambda: tmux.file("after")):
        failures.append(f"{label}: the program did not end")
        return
    if tmux.file("status") != str(status):
        failures.append(f"{label}: exit status {tmux.file('status')}, want {status}")
    if tmux.file("before") != tmux.file("after"):
        failures.append(f"{label}: terminal modes not restored")
    if tmux.display("#{alternate_on}") != "0":
        failures.append(f"{label}: still on the alternate screen")
    if not wait_for(lambda: tmux.cursor()[2], timeout=2):
        failures.append(f"{label}: cursor left hidden")


def ended_by(build_dir, label, action, status, failures, stderr_has=None):
    tmux, ok = start(build_dir, "tty_restore")
    try:
        if not ok:
            failures.append(f"{label}: probe not running in raw mode")
            return
        if tmux.display("#{alternate_on}") != "1":
            failures.append(f"{label}: not on the alternate screen while running")
        action(tmux)
        check_restored(tmux, label, status, failures)
        if stderr_has and stderr_has not in (tmux.file("err") or ""):
            failures.append(f"{label}: standard error {tmux.file('err')!r} lacks {stderr_has!r}")
    finally:
        tmux.close()


def kill_with(sig):
    return lambda tmux: os.kill(read_pid(tmux.dir), sig)


def stop_and_continue(build_dir, failures):
    tmux, ok = start(build_dir, "tty_cont")
    try:
        pid = read_pid(tmux.dir)
        os.kill(pid, signal.SIGSTOP)
        tmux.tty_modes("sane")
        os.kill(pid, signal.SIGCONT)
        if not ok or not wait_for(tmux.raw):
            failures.append("SIGCONT: raw mode not re-entered")
        frame = read_model(tmux.dir)["frame"]
        tmux.keys("S")
        if not wait_for(lambda: read_model(tmux.dir)["frame"] > frame):
            failures.append("SIGCONT: keys no longer read")
        tmux.keys("Q")
        check_restored(tmux, "end after SIGCONT", 0, failures)
    finally:
        tmux.close()


def release_and_reclaim(build_dir, failures):
    """Before starting another program the terminal is handed back in its
    normal mode; afterwards raw mode and the screen come back."""
    tmux, ok = start(build_dir, "tty_release")
    try:
        tmux.keys("R")
        if not ok or not wait_for(lambda: tmux.file("released")):
            failures.append("release: the other program did not run")
            return
        if tmux.file("released") != tmux.file("before"):
            failures.append("release: terminal not in its normal mode for the other program")
        if not wait_for(tmux.raw):
            failures.append("reclaim: raw mode not re-entered")
        if tmux.display("#{alternate_on}") != "1":
            failures.append("reclaim: not back on the alternate screen")
        tmux.keys("Q")
        check_restored(tmux, "end after reclaim", 0, failures)
    finally:
        tmux.close()


def terminal_closed(build_dir, failures):
    tmux, ok = start(build_dir, "tty_close")
    try:
        pid = read_pid(tmux.dir)
        tmux.run("kill-pane")
        gone = wait_for(lambda: process_gone(pid))
        if not ok or not gone:
            failures.append("closed terminal: the program is still running")
    finally:
        tmux.close()


def not_a_terminal(build_dir, failures):
    result = subprocess.run([probe_path(build_dir), "/tmp"], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, timeout=10)
    if result.returncode != 1 or result.stdout or len(result.stderr.strip().split("\n")) != 1:
        failures.append(f"stdin not a terminal: status {result.returncode}, "
                        f"stdout {result.stdout!r}, stderr {result.stderr!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    build = parser.parse_args().build_dir
    failures = []
    ended_by(build, "normal end", lambda t: t.keys("Q"), 0, failures)
    ended_by(build, "end with a status", lambda t: t.keys("X"), 3, failures)
    ended_by(build, "failure report", lambda t: t.keys("F"), 1, failures,
             stderr_has="Failure 5: Illegal function call")
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT,
                signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE):
        ended_by(build, sig.name, kill_with(sig), 128 + sig, failures)
    stop_and_continue(build, failures)
    release_and_reclaim(build, failures)
    terminal_closed(build, failures)
    not_a_terminal(build, failures)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
