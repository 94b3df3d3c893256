#!/usr/bin/env python3
"""Measures both programs on pseudo-terminals and prints the tables of
bench/README.md ("Performance"). Run through bench/run_all.sh, which builds
what this needs.

- idle CPU: the program waits for a key on its first screen; CPU time from
  /proc/PID/schedstat (nanoseconds) over IDLE seconds, after 1 s to settle;
- key to screen: a key written to the terminal, the time until the first
  output bytes come back (each frame is one write); a pause of 5-30 ms
  between keys lets the program go back to waiting;
- Esc to screen: the same for Esc, which the key decoder holds for its
  timeout in case a sequence follows;
- start to first frame: fork to the arrival of the first screen (a text
  drawn late in it; the frame is one write), the terminal answering the
  start-up cursor report at once as a real terminal does;
- peak resident memory: VmHWM of the program after the key runs;
- recorded sessions: session_record's frames replayed by replay_probe (our
  terminal device) and ncurses_replay under strace, bytes and write calls
  to the terminal counted per frame, start-up and end bytes apart.
"""
import argparse
import fcntl
import os
import pty
import random
import re
import select
import signal
import statistics
import struct
import subprocess
import tempfile
import termios
import time

CPR_QUERY = b"\x1b[6n"


def cpr_answer(term):
    """The start-up probe's cursor report from the terminal TERM names
    (U+2550 and REP 3, 'a' and REP 5): ambiguous glyphs one column wide;
    xterm repeats both glyphs (column 11), tmux 3.3 only the ASCII one
    (column 8, as a real tmux answers); GNU screen is taken to have no REP
    (column 3)."""
    if term.startswith("xterm"):
        return b"\x1b[2;11R"
    if term.startswith("tmux"):
        return b"\x1b[2;8R"
    return b"\x1b[2;3R"


ENV = {
    "PATH": "/usr/bin:/bin",
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
    "HOME": os.environ.get("HOME", "/"),
}


class PtyProgram:
    """A program on a new 80x25 pseudo-terminal, its output collected."""

    def __init__(self, argv, stderr_path=None, rows=25, cols=80):
        self.started = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
                if stderr_path:
                    err = os.open(stderr_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                    os.dup2(err, 2)
                os.execve(argv[0], argv, ENV)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.out = bytearray()
        self.scanned = 0
        self.open = True

    def read(self, timeout):
        """Bytes that came within `timeout` seconds (b"" if none)."""
        if not self.open:
            return b""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            self.open = False
            return b""
        self.out += data
        self.answer_queries()
        return data

    def answer_queries(self):
        while (at := self.out.find(CPR_QUERY, self.scanned)) >= 0:
            os.write(self.fd, cpr_answer(ENV["TERM"]))
            self.scanned = at + len(CPR_QUERY)
        self.scanned = max(self.scanned, len(self.out) - len(CPR_QUERY) + 1)

    def wait_for(self, wanted, timeout=5.0):
        """Reads until `wanted` is in the output; the time it came, or None."""
        end = time.perf_counter() + timeout
        while wanted not in self.out:
            if not self.open or time.perf_counter() > end:
                return None
            self.read(0.05)
        return time.perf_counter()

    def drain(self, quiet=0.0):
        while self.read(quiet):
            pass

    def send(self, data):
        os.write(self.fd, data)

    def status_kib(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def cpu_ns(self):
        with open(f"/proc/{self.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def finish(self, timeout=3.0):
        """Waits for the end (SIGTERM, then SIGKILL, if it will not end);
        returns the rusage of the child."""
        end = time.perf_counter() + timeout
        while True:
            done, _, usage = os.wait4(self.pid, os.WNOHANG)
            if done:
                break
            if time.perf_counter() > end:
                os.kill(self.pid, signal.SIGTERM if time.perf_counter() < end + 1 else signal.SIGKILL)
            if not self.read(0.02) and not self.open:
                time.sleep(0.02)
        try:
            os.close(self.fd)
        except OSError:
            pass
        return usage


# ---- the programs ------------------------------------------------------------


class Program:
    def __init__(self, name, path, ready, ending, typing, esc_setup):
        self.name = name
        self.path = path
        self.ready = ready          # text drawn late in its first screen
        self.ending = ending        # keys that end it from its first screen
        self.typing = typing        # keys that change the screen, in turn
        self.esc_setup = esc_setup  # what to type before an Esc that clears it (None: Esc ends)


def programs(build):
    return [
        # The menu's choice field shows the last letter typed; Esc ends.
        Program("finance", os.path.join(build, "finance"), b"RETURN", b"\x1b", [b"x", b"y"], None),
        # The title's question: a letter, then Backspace; Esc clears the line.
        Program("zorivan", os.path.join(build, "zorivan"), b"PROCEED", b"N\r", [b"a", b"\x7f"],
                b"a"),
    ]


def start(prog):
    p = PtyProgram([prog.path])
    if p.wait_for(prog.ready) is None:
        raise SystemExit(f"{prog.name}: no first frame")
    return p


def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(q / 100 * (len(values) - 1))))]


def start_times(prog, runs):
    starts, escs, rss = [], [], 0
    for _ in range(runs):
        p = PtyProgram([prog.path])
        at = p.wait_for(prog.ready)
        if at is None:
            raise SystemExit(f"{prog.name}: no first frame")
        starts.append(at - p.started)
        p.drain(0.02)
        rss = max(rss, p.status_kib("VmHWM"))
        sent = time.perf_counter()
        p.send(prog.ending)
        if p.read(1.0) and prog.esc_setup is None:
            escs.append(time.perf_counter() - sent)
        p.finish()
    return starts, escs, rss


def harness_start(runs):
    """Median time from fork to the first output of /bin/echo: what the
    start-up figures include before the program's own work."""
    times = []
    for _ in range(runs):
        p = PtyProgram(["/bin/echo", "READY"])
        at = p.wait_for(b"READY")
        if at is not None:
            times.append(at - p.started)
        p.finish()
    return statistics.median(times)


def key_latency(prog, keys, esc_keys):
    p = start(prog)
    p.drain(0.1)
    times, escs = [], []
    rng = random.Random(1)
    for i in range(keys):
        sent = time.perf_counter()
        p.send(prog.typing[i % len(prog.typing)])
        if not p.read(1.0):
            raise SystemExit(f"{prog.name}: no echo for key {i}")
        times.append(time.perf_counter() - sent)
        time.sleep(rng.uniform(0.005, 0.030))
        p.drain()
    if prog.esc_setup is not None:
        for i in range(esc_keys):
            p.send(prog.esc_setup)
            p.read(1.0)
            time.sleep(0.01)
            p.drain()
            sent = time.perf_counter()
            p.send(b"\x1b")
            if not p.read(1.0):
                raise SystemExit(f"{prog.name}: no output for Esc {i}")
            escs.append(time.perf_counter() - sent)
            time.sleep(rng.uniform(0.005, 0.030))
            p.drain()
    rss = p.status_kib("VmHWM")
    p.drain(0.05)
    p.send(prog.ending)
    p.finish()
    return times, escs, rss


def idle_cpu(prog, seconds):
    p = start(prog)
    p.drain(1.0)
    before, t0 = p.cpu_ns(), time.perf_counter()
    end = t0 + seconds
    while time.perf_counter() < end:
        p.read(min(0.5, max(0.0, end - time.perf_counter())))
    after, t1 = p.cpu_ns(), time.perf_counter()
    p.send(prog.ending)
    p.finish()
    return (after - before) / 1e9 / (t1 - t0)


# ---- recorded sessions -----------------------------------------------------


WRITE = re.compile(r'write\((\d+), "(.*?)"(?:\.\.\.)?, \d+\)\s+=\s+(-?\d+)')


def traced_replay(argv, work):
    """Runs a replay program under strace on a pty; bytes and write calls
    to the terminal per frame, with what came before and after."""
    trace = os.path.join(work, "trace")
    p = PtyProgram(["/usr/bin/strace", "-f", "-e", "trace=write", "-s", "8", "-o", trace] + argv,
                   stderr_path=os.path.join(work, "markers"))
    while p.open:
        p.read(0.5)
    p.finish()
    frames, setup, after = [], [0, 0], [0, 0]
    current = setup
    for line in open(trace):
        m = WRITE.search(line)
        if not m:
            continue
        fd, text, n = int(m.group(1)), m.group(2), int(m.group(3))
        if fd == 2 and (text.startswith("frame ") or text.startswith("end")):
            frames.append([0, 0])
            current = frames[-1]
        elif fd == 1:
            current[0] += 1
            current[1] += max(n, 0)
    # The last marker is "end": what follows it is the way out.
    if frames:
        after = frames.pop()
    return frames, setup, after


def session_row(name, frames_path, build, work):
    ours, ours_setup, ours_end = traced_replay(
        [os.path.join(build, "bench", "replay_probe"), frames_path], work)
    row = {"name": name, "frames": len(ours),
           "ours_bytes": sum(f[1] for f in ours), "ours_writes": sum(f[0] for f in ours),
           "ours_setup": ours_setup[1] + ours_end[1]}
    replay = os.path.join(build, "bench", "ncurses_replay")
    if os.path.exists(replay):
        theirs, setup, end = traced_replay([replay, frames_path], work)
        if len(theirs) != len(ours):
            raise SystemExit(f"{name}: ncurses replay saw {len(theirs)} frames, ours {len(ours)}")
        row.update(nc_bytes=sum(f[1] for f in theirs), nc_writes=sum(f[0] for f in theirs),
                   nc_setup=setup[1] + end[1])
    return row


# ---- the report ----------------------------------------------------------------


def build_kind(build):
    cache = {}
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            cache[key.split(":")[0]] = value
    kind = cache.get("CMAKE_BUILD_TYPE") or "unnamed"
    return kind + (" sanitizer" if cache.get("VANTRIX_SANITIZE") == "ON" else "")


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--idle", type=float, default=10.0)
    ap.add_argument("--keys", type=int, default=300)
    ap.add_argument("--escs", type=int, default=50)
    ap.add_argument("--starts", type=int, default=30)
    ap.add_argument("--sessions-only", action="store_true")
    ap.add_argument("--term", default=ENV["TERM"], help="TERM for every program")
    args = ap.parse_args()
    ENV["TERM"] = args.term
    build = os.path.abspath(args.build)

    print(f"{build_kind(build)} build, TERM={ENV['TERM']}, 80x25 pseudo-terminals, "
          f"{os.cpu_count()} CPUs, load {os.getloadavg()[0]:.2f}")
    if not args.sessions_only:
        rows = []
        for prog in programs(build):
            starts, end_escs, rss1 = start_times(prog, args.starts)
            keys, escs, rss2 = key_latency(prog, args.keys, args.escs)
            idle = idle_cpu(prog, args.idle)
            rows.append((prog.name, idle, keys, escs or end_escs, starts, max(rss1, rss2)))
        print()
        print("| measure | " + " | ".join(r[0] for r in rows) + " | target |")
        print("|---|" + "---|" * len(rows) + "---|")
        print(f"| idle CPU, {args.idle:g} s waiting for a key | "
              + " | ".join(f"{r[1] * 100:.3f} %" for r in rows) + " | under 0.1 % |")
        print(f"| key to screen, median of {args.keys} | "
              + " | ".join(ms(statistics.median(r[2])) for r in rows) + " | under 1 ms |")
        print("| key to screen, 99th percentile | "
              + " | ".join(ms(percentile(r[2], 99)) for r in rows) + " | under 5 ms |")
        print("| Esc to screen, median (99th) | "
              + " | ".join(f"{ms(statistics.median(r[3]))} ({ms(percentile(r[3], 99))})"
                           for r in rows) + " | the Esc timeout, 25 ms |")
        print(f"| start to first frame, median of {args.starts} (99th) | "
              + " | ".join(f"{ms(statistics.median(r[4]))} ({ms(percentile(r[4], 99))})"
                           for r in rows) + " | under 10 ms |")
        floor = harness_start(args.starts)
        print(f"| start to first frame, the harness alone (/bin/echo) | "
              + " | ".join(ms(floor) for _ in rows) + " | |")
        print("| peak resident memory (VmHWM) | "
              + " | ".join(f"{r[5] / 1024:.2f} MiB" for r in rows) + " | under 4 MiB |")

    work = tempfile.mkdtemp()
    subprocess.run([os.path.join(build, "bench", "session_record"), work], check=True,
                   stdout=subprocess.DEVNULL)
    sessions = [session_row("finance, all twelve worksheets", os.path.join(work, "finance.frames"),
                            build, work),
                session_row("zorivan, a whole game", os.path.join(work, "zorivan.frames"),
                            build, work)]
    print()
    print("| recorded session | frames | bytes, ours | bytes, ncurses | ours/ncurses "
          "| writes per frame, ours | writes per frame, ncurses |")
    print("|---|---|---|---|---|---|---|")
    for s in sessions:
        nc = "nc_bytes" in s
        print(f"| {s['name']} | {s['frames']} | {s['ours_bytes']} | "
              f"{s['nc_bytes'] if nc else 'n/a'} | "
              f"{s['ours_bytes'] / s['nc_bytes'] if nc else float('nan'):.3f} | "
              f"{s['ours_writes'] / s['frames']:.2f} | "
              f"{s['nc_writes'] / s['frames'] if nc else float('nan'):.2f} |")
    print()
    print("Start-up and way-out bytes, not in the frames: "
          + "; ".join(f"{s['name'].split(',')[0]} ours {s['ours_setup']}"
                      + (f", ncurses {s['nc_setup']}" if "nc_setup" in s else "")
                      for s in sessions))
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))
    os.rmdir(work)


if __name__ == "__main__":
    main()
