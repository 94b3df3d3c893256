#!/usr/bin/env python3
"""Start to first frame of the Windows programs under wine, in an 80x25
tmux pane: from the pane's start to its first row showing the program's
title, polled every 5 ms. The first run is cold (wine's server and the
prefix's files not yet loaded); the rest run with the wine server kept up,
as a second start in a session does.

Usage: wine_first_frame.py BUILD_DIR [RUNS]   (BUILD_DIR: a mingw-w64 build)
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import tmux_driver  # noqa: E402
import under_wine  # noqa: E402

TITLES = {"finance": "FINANCE MENU", "zorivan": "ARE YOU READY TO PROCEED"}


def first_frame_ms(build_dir, name):
    exe = under_wine.program_path(build_dir, name)
    start = time.monotonic()
    tmux = under_wine.start(name + "_first_frame", build_dir, exe)
    try:
        shown = tmux_driver.wait_for(lambda: TITLES[name] in tmux.text(),
                                     timeout=under_wine.FIRST_FRAME_TIMEOUT, step=0.005)
        elapsed = (time.monotonic() - start) * 1000
        if not shown:
            raise SystemExit("%s.exe showed no title" % name)
        return elapsed
    finally:
        tmux.close()


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) > 1 else 2
    build_dir, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10
    env = dict(os.environ, **under_wine.environment(build_dir))
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)
    for name in TITLES:
        cold = first_frame_ms(build_dir, name)
        server = subprocess.Popen(["wineserver", "-f", "-p"], env=env, stderr=subprocess.DEVNULL)
        try:
            warm = [first_frame_ms(build_dir, name) for _ in range(runs)]
        finally:
            subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
            server.wait()
        print("%-8s cold %.0f ms; warm median %.0f ms, max %.0f ms (%d runs)" %
              (name, cold, statistics.median(warm), max(warm), runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
