#!/usr/bin/env bash
# Builds the web page with Debian's Emscripten: both programs as WebAssembly
# and the page's files, in DIR/page (DIR defaults to build/web). Prints that
# folder last. The first build also builds Emscripten's system libraries
# (C and C++ libraries with exceptions) into build/emcache, once.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/web}
# Debian's emscripten finds its JavaScript modules (acorn, ...) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Its own cache is frozen (read-only); ours is built on first use.
export EM_CACHE=${EM_CACHE:-$PWD/build/emcache}
export EM_FROZEN_CACHE=
emcmake cmake -S . -B "$dir" -G Ninja -DVANTRIX_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$dir" >&2
echo "$dir/page"
