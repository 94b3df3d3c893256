#!/bin/sh
# Builds what the measurements need and prints the performance tables of
# bench/README.md ("Performance"): idle CPU, key-to-screen latency, start
# to first frame and peak memory of both programs on pseudo-terminals, and
# the output of recorded sessions through our renderer and through ncurses.
# Usage: bench/run_all.sh [BUILD_DIR] [perf_driver.py options, e.g. --idle 10]
# Needs cmake, a C++20 compiler, python3 and strace; libncursesw for the
# comparison. BUILD_DIR (default build-bench) is configured as a Release
# build when it does not exist yet.
set -eu
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;; esac
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=${1:-$repo/build-bench}
[ $# -gt 0 ] && shift
for tool in cmake python3 strace; do
  command -v "$tool" >/dev/null || { echo "run_all.sh: needs $tool" >&2; exit 1; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=
  command -v ninja >/dev/null && generator="-G Ninja"
  # shellcheck disable=SC2086
  cmake -S "$repo" -B "$build" $generator -DCMAKE_BUILD_TYPE=Release -DVANTRIX_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" -j2 --target zorivan finance session_record replay_probe >/dev/null
rm -f "$build/bench/ncurses_replay"
cmake --build "$build" -j2 --target ncurses_replay >/dev/null 2>&1 ||
  echo "(no libncursesw found: no ncurses comparison)"
exec python3 "$here/perf_driver.py" --build "$build" "$@"
