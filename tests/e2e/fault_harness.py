"""Terminal faults a full-screen program must survive, shared by the scripts
that put zorivan and finance through them in tmux.

Each check runs the program in a fresh tmux server (tmux_driver.Tmux: the
program's server, seen through a second one that shows what its client
draws). The shell around the program notes the terminal modes (stty -g)
before and after it, its exit status, and its process id (the program is
exec'd by a shell that wrote its own pid first).

A program script supplies a Program: its path, how to reach the screen a
check is made on, and where its answer line or field is. Every check
appends its complaints to a list of failures; the script prints them.
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from screen_reader import parse  # noqa: E402
from tmux_driver import Tmux, process_gone, process_state, wait_for  # noqa: E402

ROWS, COLS = 25, 80
SLOW = 10.0  # seconds: the deadline for anything the screen should come to show
ENDS_WITHIN = 3.0  # seconds from a closed terminal (or a signal to end) to the program gone
CPU_LIMIT = 0.5  # seconds of CPU the program may use while it goes
TICKS = os.sysconf("SC_CLK_TCK")
MARKER = "shell-text-before-the-program"  # on the main screen, kept while the program runs

# Bytes a terminal (or line noise) may send that are no key: each row named.
UNKNOWN_SEQUENCES = [
    ("CSI with an unused number", "1b 5b 39 39 7e"),
    ("CSI with more parameters than kept", "1b 5b" + " 31 3b" * 12 + " 31 79"),
    ("CSI with a huge parameter", "1b 5b" + " 39" * 25 + " 7e"),
    ("CSI with an unused final", "1b 5b 35 3b 37 7a"),
    ("CSI with an intermediate (cursor style)", "1b 5b 32 20 71"),
    ("private CSI (device attributes reply)", "1b 5b 3f 36 32 3b 32 32 63"),
    ("private CSI (mode report)", "1b 5b 3f 32 30 32 36 3b 32 24 79"),
    ("SGR mouse report", "1b 5b 3c 30 3b 31 30 3b 35 4d"),
    ("X10 mouse report", "1b 5b 4d 20 21 21"),
    ("X10 mouse report of letters", "1b 5b 4d 23 41 35"),
    ("8-bit CSI with an unused final", "9b 35 7a"),
    ("focus in and out", "1b 5b 49 1b 5b 4f"),
    ("paste brackets", "1b 5b 32 30 30 7e 1b 5b 32 30 31 7e"),
    ("kitty key report with sub-parameters", "1b 5b 35 37 34 34 31 3a 31 3b 32 3a 33 75"),
    ("SS3 with an unused final", "1b 4f 7a"),
    ("Linux console CSI [ with an unused letter", "1b 5b 5b 5a"),
    ("OSC colour reply ended by BEL", "1b 5d 31 31 3b 72 67 62 3a 30 2f 30 2f 30 07"),
    ("OSC title ended by ST", "1b 5d 30 3b 78 79 7a 1b 5c"),
    ("DCS status reply", "1b 50 31 24 72 30 6d 1b 5c"),
    ("APC", "1b 5f 47 69 3d 31 3b 4f 4b 1b 5c"),
    ("stray UTF-8 continuation and impossible bytes", "80 bf c0 c1 f5 ff"),
    ("CSI cut short by the next sequence", "1b 5b 31 3b 1b 5b 39 39 7e"),
    ("SS3 cut short by the next sequence", "1b 4f 31 3b 1b 5b 39 39 7e"),
]
# Cut short with nothing after them: settled by the decoder's timer.
TRUNCATED_SEQUENCES = [
    ("CSI cut short", "1b 5b 32 34"),
    ("CSI with parameters cut short", "1b 5b 31 3b 35"),
    ("SS3 with a parameter cut short", "1b 4f 35"),
    ("OSC never ended", "1b 5d 35 32 3b 63 3b 61 47 56"),
    ("UTF-8 cut short", "e2 95"),
]
TIMER_SETTLES = 1.2  # seconds: longer than the decoder waits for a sequence's rest


# Runs a program with SIGHUP blocked: a closed terminal can then only be
# noticed by reading it. In a sanitizer build the leak check at exit stops
# the process with ptrace just as the closed terminal's shell exits; the
# kernel then continues the orphaned process group (SIGCONT), the stop never
# comes and the leak checker waits for it forever, spinning. It is turned
# off here: the check is about how the program notices the closed terminal.
HOLD_HANGUP = """import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGHUP])
options = os.environ.get("ASAN_OPTIONS", "")
os.environ["ASAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"
os.execv(sys.argv[1], sys.argv[1:])
"""


# Runs a command as a job of its own, as a shell with job control does: in
# its own process group, given the terminal's foreground. Unlike the pane's
# own process group (orphaned: nothing in its session is outside it), such
# a job can be stopped by SIGTSTP; continued, it has the foreground again,
# as after a shell's fg. The exit status is the command's.
AS_A_JOB = """import os, signal, sys
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpid())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execvp(sys.argv[1], sys.argv[1:])
try:
    os.setpgid(pid, pid)
except OSError:
    pass
_, status = os.waitpid(pid, 0)
os.tcsetpgrp(0, os.getpgrp())
if os.WIFSIGNALED(status):
    signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
    os.kill(os.getpid(), os.WTERMSIG(status))
sys.exit(os.waitstatus_to_exitcode(status))
"""


class Program:
    """What the checks need to know of one program."""

    name = ""
    path = ""
    started_text = ""  # shown once the program has drawn its first screen

    storm_keys = ""  # typed one by one between the resizes of a storm

    def reach_busy_screen(self, run):
        """Brings the program to a screen worth redrawing (colours, a cursor)."""
        raise NotImplementedError

    def check_keys_work(self, run, label, failures):
        """Sends a key and checks that the program acted on it."""
        raise NotImplementedError

    def start_busy_work(self, run):
        """Sets the program drawing, without waiting for it to finish."""
        raise NotImplementedError

    def busy_work_done(self, run, typed):
        """The work is done and the keys `typed` meanwhile show."""
        raise NotImplementedError

    def check_unknown_bytes(self, run, failures):
        raise NotImplementedError

    def check_paste(self, run, failures):
        raise NotImplementedError


class Run:
    """The program running in a tmux pane of its own."""

    def __init__(self, program, block_hangup=False, as_a_job=False):
        self.program = program
        self.tmux = Tmux("faults_" + program.name)
        d = self.tmux.dir
        target = program.path
        if block_hangup:
            with open(os.path.join(d, "hold_hangup.py"), "w") as f:
                f.write(HOLD_HANGUP)
            target = f"{sys.executable} {d}/hold_hangup.py {program.path}"
        job = ""
        if as_a_job:
            with open(os.path.join(d, "as_a_job.py"), "w") as f:
                f.write(AS_A_JOB)
            job = f"{sys.executable} {d}/as_a_job.py "
        command = (f"ulimit -c 0; echo {MARKER}; stty -g > {d}/before; "
                   f"{job}sh -c 'echo $$ > {d}/pid; exec \"$0\" \"$@\"' {target} 2> {d}/err; "
                   f"echo $? > {d}/status; stty -g > {d}/after; sleep 600")
        self.tmux.start(command, cols=COLS, rows=ROWS)
        # Each bell the program rings adds a line to DIR/bells.
        self.tmux.run("set-hook", "-g", "alert-bell", f"run-shell 'echo >> {d}/bells'")
        self.started = bool(wait_for(lambda: program.started_text in self.text(), timeout=SLOW))

    # ---- what the shell noted ------------------------------------------

    def file(self, name):
        """A file the shell wrote, once its line is complete."""
        return self.tmux.file(name)

    def pid(self):
        value = self.file("pid")
        return int(value) if value else None

    def ended(self):
        return self.file("after") is not None

    def bells(self):
        try:
            with open(os.path.join(self.tmux.dir, "bells")) as f:
                return len(f.read().split("\n")) - 1
        except FileNotFoundError:
            return 0

    # ---- the screen --------------------------------------------------------

    def text(self):
        """The rows of the program's pane as plain text."""
        return self.tmux.text()

    def row(self, number):
        rows = self.text().split("\n")
        line = rows[number - 1] if number <= len(rows) else ""
        return line.ljust(COLS)

    def cursor(self):
        """(row, column, shown) of the cursor, counted from 1."""
        x, y, shown = self.tmux.cursor()
        return y + 1, x + 1, shown

    def picture(self):
        """What the user sees: every cell (blanks by background only) and the cursor."""
        grid = parse(self.tmux.capture(), ROWS, COLS, default_fg=7, default_bg=0)
        cells = [(" ", c.bg) if c.ch == " " else tuple(c) for row in grid for c in row]
        return cells, self.cursor()

    def wait_picture(self, want, timeout=SLOW):
        return wait_for(lambda: self.picture() == want, timeout=timeout)

    # ---- input -------------------------------------------------------------

    def keys(self, *keys):
        self.tmux.keys(*keys)

    def type(self, text):
        self.tmux.type(text)

    def bytes(self, hex_text):
        self.tmux.send_bytes(hex_text)

    def paste(self, text):
        self.tmux.paste(text)

    def close(self):
        self.tmux.close()


def describe_difference(before, after):
    (cells_a, cursor_a), (cells_b, cursor_b) = before, after
    bad = [f"({i // COLS + 1},{i % COLS + 1}) {a} -> {b}"
           for i, (a, b) in enumerate(zip(cells_a, cells_b)) if a != b]
    if cursor_a != cursor_b:
        bad.append(f"cursor {cursor_a} -> {cursor_b}")
    return "; ".join(bad[:6]) + (f" (+{len(bad) - 6} more)" if len(bad) > 6 else "")


def cpu_seconds(pid):
    """User and system CPU time the process has used, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return None
    return (int(fields[11]) + int(fields[12])) / TICKS


def check_restored(run, what, status, failures):
    """The program has ended with `status` and left the terminal as it found it."""
    pid = run.pid()
    if not wait_for(run.ended, timeout=SLOW):
        failures.append(f"{what}: the program did not end")
        return
    if run.file("status") != str(status):
        failures.append(f"{what}: exit status {run.file('status')}, want {status}")
    if run.file("before") != run.file("after"):
        failures.append(f"{what}: terminal modes {run.file('before')} became {run.file('after')}")
    if run.tmux.display("#{alternate_on}") != "0":
        failures.append(f"{what}: still on the alternate screen")
    if not wait_for(lambda: run.cursor()[2], timeout=2):
        failures.append(f"{what}: cursor left hidden")
    screen = run.text()
    if MARKER not in screen or run.program.started_text in screen:
        failures.append(f"{what}: the main screen is not as the shell left it: {screen[:300]!r}")
    if pid and not process_gone(pid):
        failures.append(f"{what}: process {pid} still there")


# ---- the checks ---------------------------------------------------------

def started(program, label, failures, **options):
    run = Run(program, **options)
    if not run.started or not run.pid():
        failures.append(f"{label}: the program did not start: {run.text()[:200]!r}")
        run.close()
        return None
    return run


TERMINATING = (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT)
# Signals also sent while the terminal has stopped reading.
TERMINATING_WHEN_STALLED = (signal.SIGTERM, signal.SIGINT)


def check_signals(program, failures):
    """SIGTERM, SIGHUP, SIGINT and SIGQUIT from outside: the program dies by
    that signal and the terminal is as before (modes, main screen, cursor).
    Also when the terminal has stopped reading and the program is blocked
    writing to it: it still ends, and the terminal is restored once it
    reads again."""
    rows = [(sig, False) for sig in TERMINATING] + [(sig, True) for sig in TERMINATING_WHEN_STALLED]
    for sig, stalled in rows:
        label = f"{program.name} {sig.name}" + (" while the terminal is stalled" if stalled else "")
        run = started(program, label, failures)
        if not run:
            continue
        try:
            if run.tmux.display("#{alternate_on}") != "1":
                failures.append(f"{label}: not on the alternate screen while running")
            if stalled:
                ended_while_stalled(program, run, sig, label, failures)
            else:
                os.kill(run.pid(), sig)
            check_restored(run, label, 128 + sig, failures)
        finally:
            run.close()


WRITE_SYSCALL = {"x86_64": 1, "aarch64": 64, "i686": 4, "armv7l": 4}.get(os.uname().machine)


def blocked_writing(pid):
    try:
        with open(f"/proc/{pid}/syscall") as f:
            return f.read().split()[0] == str(WRITE_SYSCALL)
    except (FileNotFoundError, IndexError):
        return False


def ended_while_stalled(program, run, sig, label, failures):
    """The terminal stops reading (its tmux server stopped); redraws asked
    for by SIGWINCH fill what it has not read until the program is blocked
    writing; then `sig`."""
    program.reach_busy_screen(run)
    pid = run.pid()
    server = int(run.tmux.display("#{pid}"))
    os.kill(server, signal.SIGSTOP)
    try:
        for _ in range(400):
            os.kill(pid, signal.SIGWINCH)
            if wait_for(lambda: blocked_writing(pid), timeout=0.02, step=0.01):
                break
        if not blocked_writing(pid):
            failures.append(f"{label}: the program could not be made to block writing")
        os.kill(pid, sig)
        ends_without_spinning(pid, cpu_seconds(pid), label, failures, after=sig.name)
    finally:
        os.kill(server, signal.SIGCONT)


# Storm sizes: wider, taller, narrower and shorter than the screen, tiny,
# and 80x24 (one row short, which shows rows 1 to 24).
STORM = [(100, 30), (79, 25), (80, 24), (40, 10), (132, 50), (80, 23), (20, 5), (81, 26),
         (80, 24), (60, 20), (1, 1), (200, 60), (80, 25), (79, 24), (10, 3), (90, 25)]
STORM_ROUNDS = 3


def check_resize_storm(program, failures):
    """Many resizes in quick succession, through sizes too small and back:
    afterwards the screen is what it was, and keys still reach the program."""
    label = f"{program.name} resize storm"
    run = started(program, label, failures)
    if not run:
        return
    try:
        program.reach_busy_screen(run)
        before = settled_picture(run)
        for _ in range(STORM_ROUNDS):
            for cols, rows in STORM:
                run.tmux.resize(cols, rows)
        run.tmux.resize(COLS, ROWS - 1)
        top = before[0][:(ROWS - 1) * COLS]
        if not wait_for(lambda: run.picture()[0][:(ROWS - 1) * COLS] == top, timeout=SLOW):
            failures.append(f"{label}: at 80x24 rows 1-24 differ: "
                            + describe_difference((top, None), (run.picture()[0][:len(top)], None)))
        run.tmux.resize(60, 20)
        if not wait_for(lambda: "needs 80x24, have 60x20" in run.text(), timeout=SLOW):
            failures.append(f"{label}: no size notice at 60x20: {run.text()[:100]!r}")
        run.tmux.resize(COLS, ROWS)
        if not run.wait_picture(before):
            failures.append(f"{label}: screen not restored: " + describe_difference(before, run.picture()))
        program.check_keys_work(run, label, failures)
    finally:
        run.close()


def check_storm_while_busy(program, failures):
    """Resizes while the program draws and keys arrive: every key arrives,
    in order, and the screen then is what a full redraw makes of it (the
    renderer's idea of what the terminal shows survived the storm)."""
    label = f"{program.name} resize storm while busy"
    run = started(program, label, failures)
    if not run:
        return
    try:
        program.start_busy_work(run)
        typed = ""
        for i, (cols, rows) in enumerate(STORM * 2):
            run.tmux.resize(cols, rows)
            key = program.storm_keys[i] if i < len(program.storm_keys) else ""
            if key:
                run.type(key)
                typed += key
        run.tmux.resize(COLS, ROWS)
        if not wait_for(lambda: program.busy_work_done(run, typed), timeout=SLOW):
            failures.append(f"{label}: the work and the keys typed did not all show: {run.text()!r}")
            return
        settled = settled_picture(run)
        run.tmux.resize(60, 20)
        wait_for(lambda: "needs 80x24, have 60x20" in run.text(), timeout=SLOW)
        run.tmux.resize(COLS, ROWS)
        if not run.wait_picture(settled):
            failures.append(f"{label}: a full redraw differs: " + describe_difference(settled, run.picture()))
    finally:
        run.close()


def settled_picture(run):
    """The picture once the view has caught up with the program's pane (it
    draws what the pane's client is sent, a little later) and two looks a
    moment apart agree."""
    def look():
        first = run.picture()
        view = [line.rstrip() for line in run.tmux.view("capture-pane", "-p").split("\n")[:ROWS]]
        pane = [line.rstrip() for line in run.text().split("\n")[:ROWS]]
        time.sleep(0.2)
        return first if view == pane and run.picture() == first else None
    return wait_for(look, timeout=SLOW) or run.picture()


def process_stopped(pid):
    return process_state(pid) == "T"


def check_stop_continue(program, failures):
    """Stopped from outside, then the terminal put in normal mode and drawn
    over (as a shell would while the program is stopped), then SIGCONT: raw
    mode again, the screen redrawn as it was, keys still read. SIGSTOP
    cannot be caught, so the terminal stays as it was while stopped; on
    SIGTSTP the program gives the terminal back before it stops (run as a
    job, as from a shell with job control: the kernel does not stop an
    orphaned process group by SIGTSTP)."""
    for sig, gives_back in ((signal.SIGSTOP, False), (signal.SIGTSTP, True)):
        label = f"{program.name} {sig.name}/SIGCONT"
        run = started(program, label, failures, as_a_job=gives_back)
        if not run:
            continue
        try:
            stop_and_continue(program, run, label, sig, gives_back, failures)
        finally:
            run.close()


def stop_and_continue(program, run, label, sig, gives_back, failures):
    program.reach_busy_screen(run)
    before = settled_picture(run)
    pid = run.pid()
    os.kill(pid, sig)
    if not wait_for(lambda: process_stopped(pid), timeout=SLOW):
        failures.append(f"{label}: the program did not stop")
    if gives_back:
        modes = run.tmux.tty_modes("-g").strip()
        if modes != run.file("before"):
            failures.append(f"{label}: terminal modes {modes} while stopped, want {run.file('before')}")
        if not wait_for(lambda: run.tmux.display("#{alternate_on}") == "0" and run.cursor()[2]):
            failures.append(f"{label}: alternate screen or hidden cursor while stopped")
    run.tmux.tty_modes("sane")
    with open(run.tmux.display("#{pane_tty}"), "w") as pane:
        pane.write("\x1b[0m\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped\r\n$ fg\r\n")
    if not wait_for(lambda: "Stopped" in run.text()):
        failures.append(f"{label}: the pane was not drawn over while stopped")
    os.kill(pid, signal.SIGCONT)
    if not wait_for(run.tmux.raw, timeout=SLOW):
        failures.append(f"{label}: raw mode not re-entered")
    if not run.wait_picture(before):
        failures.append(f"{label}: screen not redrawn: " + describe_difference(before, run.picture()))
    program.check_keys_work(run, label, failures)


# How the terminal goes: (name, tmux command, SIGHUP blocked, stopped first).
CLOSINGS = [
    ("pane killed", "kill-pane", False, False),
    ("server killed, SIGHUP blocked", "kill-server", True, False),
    ("pane killed while stopped", "kill-pane", False, True),
    ("server killed while stopped, SIGHUP blocked", "kill-server", True, True),
]


def check_terminal_closed(program, failures):
    """The terminal closed under the program: it ends within a few seconds
    without burning CPU, whether the hang-up signal reaches it or not (then
    only reading the terminal tells), and when it was stopped at the time
    (a stopped process in a process group left without its shell is
    continued by the kernel)."""
    for how, command, block, stop in CLOSINGS:
        label = f"{program.name} terminal closed ({how})"
        run = started(program, label, failures, block_hangup=block)
        if not run:
            continue
        try:
            program.reach_busy_screen(run)
            pid = run.pid()
            if stop:
                os.kill(pid, signal.SIGSTOP)
                wait_for(lambda: process_stopped(pid), timeout=SLOW)
            cpu_before = cpu_seconds(pid)
            run.tmux.run(command, check=False)
            ends_without_spinning(pid, cpu_before, label, failures)
        finally:
            run.close()


def ends_without_spinning(pid, cpu_before, label, failures, after="the terminal closed"):
    cpu_last = cpu_before
    deadline = time.time() + ENDS_WITHIN
    while time.time() < deadline and not process_gone(pid):
        cpu_last = cpu_seconds(pid) or cpu_last
        time.sleep(0.02)
    if not process_gone(pid):
        failures.append(f"{label}: still running {ENDS_WITHIN} s after {after}")
        os.kill(pid, signal.SIGKILL)
    elif cpu_before is not None and cpu_last - cpu_before > CPU_LIMIT:
        failures.append(f"{label}: used {cpu_last - cpu_before:.2f} s of CPU while ending")


# Standard input that is no terminal: (name, shell command around PROGRAM).
NOT_A_TERMINAL = [
    ("the null device", "exec PROGRAM < /dev/null"),
    ("a pipe", "printf 'Y\\r\\nN\\r\\n' | exec PROGRAM"),
    ("a file", "exec PROGRAM < PROGRAM"),
    ("closed", "exec PROGRAM <&-"),
]


def check_not_a_terminal(program, failures):
    """Standard input not a terminal: one line on standard error, status 1,
    nothing on standard output."""
    for what, command in NOT_A_TERMINAL:
        label = f"{program.name} standard input {what}"
        try:
            result = subprocess.run(["sh", "-c", command.replace("PROGRAM", program.path)],
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=SLOW)
        except subprocess.TimeoutExpired:
            failures.append(f"{label}: did not end")
            continue
        lines = result.stderr.decode(errors="replace").rstrip("\n").split("\n")
        if result.returncode != 1 or result.stdout or len(lines) != 1 or not lines[0]:
            failures.append(f"{label}: status {result.returncode}, "
                            f"stdout {result.stdout!r}, stderr {result.stderr!r}")


def check_input_faults(program, failures):
    """Unknown and cut-short escape sequences, then a paste."""
    for label, check in ((f"{program.name} unknown bytes", program.check_unknown_bytes),
                         (f"{program.name} paste", program.check_paste)):
        run = started(program, label, failures)
        if not run:
            continue
        try:
            check(run, failures)
        finally:
            run.close()


def send_unknown_bytes(run):
    """Every unknown sequence, then every cut-short one, in one burst (each
    cut short by the next, the last left to the timer)."""
    run.bytes(" ".join(hex_text for _, hex_text in UNKNOWN_SEQUENCES + TRUNCATED_SEQUENCES))
    time.sleep(TIMER_SETTLES)


def check_rows_leave_no_trace(run, label, read, expected, plain_keys, failures):
    """Row by row, the row's bytes and then one plain key: `read(run)` must
    come to show `expected(keys typed so far)`, and no bell may ring (a
    refused key beeps). A byte that leaked as a key would show, or beep."""
    rows = [(name, hex_text, False) for name, hex_text in UNKNOWN_SEQUENCES]
    rows += [(name, hex_text, True) for name, hex_text in TRUNCATED_SEQUENCES]
    typed = ""
    bells = run.bells()
    for i, (name, hex_text, cut_short) in enumerate(rows):
        run.bytes(hex_text)
        if cut_short:
            time.sleep(TIMER_SETTLES)
        typed += plain_keys[i % len(plain_keys)]
        run.type(typed[-1])
        want = expected(typed)
        if not wait_for(lambda: read(run) == want, timeout=SLOW):
            failures.append(f"{label}: after {name}: shows {read(run)!r}, want {want!r}")
            return
        if run.bells() != bells:
            failures.append(f"{label}: a bell rang after {name}")
            bells = run.bells()
    # The bell hook runs a little after the bell: give a late one time to show.
    if wait_for(lambda: run.bells() != bells, timeout=1.0):
        failures.append(f"{label}: a bell rang after the last rows")
    if run.ended():
        failures.append(f"{label}: the program ended")


def run_all(program, build_dir):
    program.path = os.path.abspath(os.path.join(build_dir, program.name))
    if not os.access(program.path, os.X_OK):
        print(f"FAIL no program at {program.path}")
        return 1
    failures = []
    for check in (check_not_a_terminal, check_input_faults, check_resize_storm,
                  check_storm_while_busy, check_stop_continue, check_signals, check_terminal_closed):
        count = len(failures)
        check(program, failures)
        print(("ok  " if len(failures) == count else "FAIL") + " " + check.__name__)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0
