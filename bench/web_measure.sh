#!/usr/bin/env bash
# The web page's figures: builds the page (web/build.sh), installs
# puppeteer-core for tests/web, and runs bench/web_measure.mjs in headless
# Chromium and Firefox ESR (VANTRIX_BROWSERS picks). RUNS, KEYS, IDLE_MS, REPS and WAIT_MS
# set the counts.
set -euo pipefail
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;; esac
cd "$(dirname "$0")/.."
web/build.sh build/web >/dev/null
tests/web/install.sh >/dev/null
node bench/web_measure.mjs
