#!/bin/sh
# Runs a Windows program under wine for the tests, with the wine prefix in
# the build folder (made on the first run) and wine's own messages off.
# The build folder is the nearest one above the program holding CMakeCache.txt.
dir=$(cd "$(dirname "$1")" && pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
[ "$dir" != / ] || dir=$(dirname "$1")
export WINEPREFIX="${WINEPREFIX:-$dir/wineprefix}"
export WINEDEBUG=-all
# No Mono or Gecko installers offered when the prefix is made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
# Tests started at once would each make the prefix and trip over each other
# ("fixed a temporary directory error"): the first makes it, under a lock,
# and the others wait for it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wine wineboot -i >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$dir/wineprefix.lock"
fi
exec wine "$@"
