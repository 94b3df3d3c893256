"""A Windows program of the build run under wine in a tmux pane: the wine
prefix in the build folder (made on the first run), wine's messages off.
The pane's shell notes the program's exit status, then waits. Ctrl+C in the pane is SIGINT to the whole job, which
wine hands the program as a console Ctrl+C: the shell traps it to live on."""
import argparse
import os
import shlex

import tmux_driver

# The first run makes the wine prefix (some 20 s on a 2-core machine).
FIRST_FRAME_TIMEOUT = 90.0


def environment(build_dir):
    return {
        "WINEPREFIX": os.path.join(os.path.abspath(build_dir), "wineprefix"),
        "WINEDEBUG": "-all",
        "WINEDLLOVERRIDES": "mscoree=;mshtml=",
    }


def program_path(build_dir, name):
    """BUILD_DIR/NAME.exe, or None where there is none."""
    path = os.path.join(os.path.abspath(build_dir), name + ".exe")
    return path if os.path.isfile(path) else None


def start(name, build_dir, exe, redirect=None, cols=80, rows=25):
    """A tmux_driver.Tmux (no view) whose pane of cols x rows runs `exe`
    under wine from the scenario's folder, its standard output and error to
    the file `redirect` there if given."""
    tmux = tmux_driver.Tmux(name, view=False)
    env = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in environment(build_dir).items())
    output = " > %s 2>&1" % shlex.quote(redirect) if redirect else ""
    script = ("trap : INT; cd %s && env %s wine %s%s; echo $? > status; sleep 120"
              % (shlex.quote(tmux.dir), env, shlex.quote(exe), output))
    tmux.start("sh -c " + shlex.quote(script), cols, rows)
    return tmux


def terminal_given_back(tmux, timeout=5.0):
    """The pane's terminal is back as a shell wants it (line editing and
    echo on) within `timeout` seconds of the program's end: wine's console
    process gives it back as it ends, which may be just after the program."""
    def normal():
        words = tmux.tty_modes("-a").split()
        return "icanon" in words and "echo" in words
    return tmux_driver.wait_for(normal, timeout)


def main(name, scenario, failures, redirect=None):
    """Runs `scenario(tmux, build_dir, exe)` on NAME.exe of --build-dir in a
    pane (see start); an exception of `failures` is the scenario failing.
    The exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    options = parser.parse_args()
    exe = program_path(options.build_dir, name)
    if not exe:
        print("no %s.exe in %s" % (name, options.build_dir))
        return 1
    tmux = start(os.path.basename(name) + "_wine", options.build_dir, exe, redirect)
    try:
        scenario(tmux, options.build_dir, exe)
        print("ok   %s.exe under wine" % name)
        return 0
    except failures as failure:
        print("FAIL %s.exe under wine: %s" % (name, failure))
        return 1
    finally:
        tmux.close()
