#!/bin/sh
# Measures the terminal device: bytes and write calls per frame for a fixed
# sequence of frames, and the CPU time of 10 s idling in the key poll.
# Usage: bench/render_measure.sh BUILD_DIR [IDLE_SECONDS]
# Needs python3 (a pseudo-terminal of 80x25 for the probes) and strace.
set -eu
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;; esac
build=${1:?usage: render_measure.sh BUILD_DIR [IDLE_SECONDS]}
idle=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Renderer alone =="
"$build/bench/render_probe"

echo
echo "== Through the terminal device on a pty (strace of write calls) =="
python3 - "$build" "$work" "$idle" <<'PY'
import fcntl, os, pty, re, select, struct, sys, termios, time

build, work, idle = sys.argv[1], sys.argv[2], float(sys.argv[3])


def on_pty(argv, stderr_path):
    """Runs argv on a new 80x25 pty, draining its output; returns
    (wall seconds, user+system CPU seconds of the child)."""
    pid, master = pty.fork()
    if pid == 0:
        fd = os.open(stderr_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
        os.dup2(fd, 2)
        # A UTF-8 locale, as the recorded figures were taken in (elsewhere
        # the programs send 7-bit bytes).
        os.execve(argv[0], argv, dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.time()
    while True:
        r, _, _ = select.select([master], [], [], 0.5)
        if r:
            try:
                if not os.read(master, 65536):
                    break
            except OSError:
                break
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            return time.time() - start, usage.ru_utime + usage.ru_stime
    _, status, usage = os.wait4(pid, 0)
    return time.time() - start, usage.ru_utime + usage.ru_stime


trace = os.path.join(work, "trace")
on_pty(["/usr/bin/strace", "-f", "-e", "trace=write", "-s", "0", "-o", trace,
        os.path.join(build, "bench", "render_probe"), "device"], os.path.join(work, "err"))
frame, counts = None, {}
for line in open(trace):
    m = re.search(r"write\((\d+), .*\)\s+=\s+(-?\d+)", line)
    if not m:
        continue
    fd, n = int(m.group(1)), int(m.group(2))
    if fd == 2:
        frame = len(counts) + 1
        counts[frame] = [0, 0]
    elif fd == 1 and frame in counts:
        counts[frame][0] += 1
        counts[frame][1] += max(n, 0)
names = [l.split(" ", 2)[2].strip() for l in open(os.path.join(work, "err")) if l.startswith("frame")]
for i, name in enumerate(names, 1):
    calls, size = counts.get(i, [0, 0])
    print(f"  {name:24s} {size:6d} bytes in {calls} write call(s)")

print()
print(f"== Idle in the key poll for {idle:g} s: readKey(0), present, readKey(wait) ==")
idle_probe = os.path.join(build, "bench", "idle_probe")
start_wall, start_cpu = on_pty([idle_probe, "0"], os.path.join(work, "idle_err"))
print(f"  start and end alone: {start_cpu * 1000:.1f} ms CPU (taken off below)")
for longest, label in [(5, "fixed 5 ms wait"), (50, "5 ms doubling to 50 ms"), (100, "5 ms doubling to 100 ms")]:
    wall, cpu = on_pty([idle_probe, str(idle), str(longest)], os.path.join(work, "idle_err"))
    idle_cpu = max(cpu - start_cpu, 0.0)
    print(f"  {label:24s} CPU {cpu * 1000:6.1f} ms in {wall:.2f} s; idling {100 * idle_cpu / (wall - start_wall):.3f} % of one core")
PY
