#!/usr/bin/env python3
"""The Windows console device's own tests (tests/windows/, a GoogleTest
program) need a console: run under wine in a tmux pane, their report is
written to a file and shown here, their status is this script's.

Usage: wine_console_device.py --build-dir DIR   (exit status 0 on success)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import tmux_driver  # noqa: E402
import under_wine  # noqa: E402

TIMEOUT = 60.0


def scenario(tmux, build_dir, exe):
    end = tmux_driver.wait_for(lambda: tmux.status() is not None,
                               timeout=under_wine.FIRST_FRAME_TIMEOUT + TIMEOUT)
    report = tmux.file("report")
    print(report or "(no report)")
    if not end:
        raise AssertionError("the tests did not end")
    if tmux.status() != "0":
        raise AssertionError("status %s" % tmux.status())


if __name__ == "__main__":
    sys.exit(under_wine.main(os.path.join("tests", "windows_console_device_tests"), scenario,
                             AssertionError, redirect="report"))
