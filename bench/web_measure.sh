#!/usr/bin/env bash
# The web page's figures: builds the page (web/build.sh), installs
# puppeteer-core for tests/web, and runs bench/web_measure.mjs in headless
# Chromium. RUNS, KEYS and IDLE_MS set the counts.
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh build/web >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node bench/web_measure.mjs
