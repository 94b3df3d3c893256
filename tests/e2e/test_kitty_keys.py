#!/usr/bin/env python3
"""finance in kitty (under Xvfb), a terminal that speaks the kitty keyboard
protocol: the program finds out at start and has Esc reported as a key of
its own, so a lone ESC byte is no Esc (no timeout decides it) and the
reported Esc ends the program; at the end the protocol level is popped, so
the shell after it has the keyboard as before. Skipped where kitty or Xvfb
cannot run.

Usage: test_kitty_keys.py --build-dir DIR   (exit status 0 on success)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_driver import complete_file, wait_for  # noqa: E402

SLOW = 20.0  # seconds: kitty on a software renderer starts slowly
MENU = "FINANCE MENU"

# Asks the terminal for its keyboard protocol flags and notes the answer.
QUERY_FLAGS = """import os, select, sys, termios, tty
fd = sys.stdin.fileno()
old = termios.tcgetattr(fd)
tty.setraw(fd)
os.write(1, b"\\x1b[?u\\x1b[c")
answer = b""
while not answer.endswith(b"c") and select.select([fd], [], [], 5)[0]:
    answer += os.read(fd, 100)
termios.tcsetattr(fd, termios.TCSANOW, old)
with open(sys.argv[1], "w") as f:
    f.write(answer.decode(errors="replace") + "\\n")
"""

SESSION = """stty -g > {d}/before
{finance} 2> {d}/err
echo $? > {d}/status
stty -g > {d}/after
{python} {d}/query_flags.py {d}/flags
exec sleep 600
"""


class Kitty:
    def __init__(self, finance):
        self.dir = tempfile.mkdtemp(prefix="kitty_keys_")
        self.socket = f"unix:{self.dir}/socket"
        with open(os.path.join(self.dir, "query_flags.py"), "w") as f:
            f.write(QUERY_FLAGS)
        with open(os.path.join(self.dir, "session.sh"), "w") as f:
            f.write(SESSION.format(d=self.dir, finance=finance, python=sys.executable))
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("TMUX", None)
        self.process = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 1600x1200x24", "kitty", "--config", "NONE",
             "-o", "allow_remote_control=yes", "-o", "remember_window_size=no",
             "-o", "initial_window_width=90c", "-o", "initial_window_height=30c",
             "--listen-on", self.socket, "sh", f"{self.dir}/session.sh"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)

    def remote(self, *args):
        result = subprocess.run(["kitty", "@", "--to", self.socket, *args],
                                capture_output=True, text=True, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def text(self):
        return self.remote("get-text") or ""

    def send(self, text):
        self.remote("send-text", text)

    def file(self, name):
        return complete_file(self.dir, name)

    def close(self):
        try:
            os.killpg(self.process.pid, 15)
        except ProcessLookupError:
            pass
        self.process.wait(timeout=10)
        shutil.rmtree(self.dir, ignore_errors=True)


def skipped(reason):
    """A skip, or a failure where every check must run (./check --strict)."""
    if os.environ.get("VANTRIX_STRICT"):
        print("FAIL (strict)", reason)
        return 1
    print("SKIP", reason)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    finance = os.path.abspath(os.path.join(parser.parse_args().build_dir, "finance"))
    if not shutil.which("kitty") or not shutil.which("xvfb-run"):
        return skipped("kitty or xvfb-run not installed")
    failures = []
    kitty = Kitty(finance)
    try:
        if not wait_for(lambda: MENU in kitty.text(), timeout=SLOW):
            return skipped("kitty did not start under Xvfb here")
        # Give the program time to take the answer to its query.
        time.sleep(0.5)
        kitty.send("\\x1b")
        time.sleep(1.0)
        if kitty.file("status") is not None:
            failures.append("a lone ESC byte ended finance: the keyboard protocol is not in use")
        else:
            kitty.send("\\x1b[27u")
            if not wait_for(lambda: kitty.file("status") is not None, timeout=SLOW):
                failures.append("the reported Esc did not end finance")
        # The shell notes the modes after the status: wait for that line.
        if wait_for(lambda: kitty.file("after") is not None, timeout=SLOW):
            if kitty.file("status") != "0":
                failures.append(f"exit status {kitty.file('status')}, want 0")
            before, after = kitty.file("before"), kitty.file("after")
            if before != after:
                failures.append(f"terminal modes not restored: {before} -> {after}")
            flags = wait_for(lambda: kitty.file("flags"), timeout=SLOW)
            if not flags or "[?0u" not in flags:
                failures.append(f"keyboard protocol not popped at the end: flags {flags!r}")
    finally:
        kitty.close()
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
