#!/bin/sh
# Runs one Windows test program under Wine on a display of its own (Xvfb),
# in the editor tests' own prefix: Wine binds its desktop to the display of
# the first program its server sees, so programs of one prefix must not run
# on different displays at once. Waits for the prefix's server to end, so the
# next program starts a fresh one on its own display.
# Usage: run_with_display.sh <wine64> <program.exe>
set -u
wine="$1"
program="$2"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '"$1" "$2"; status=$?; "$(dirname "$1")/wineserver" -w; exit $status' \
  run "$wine" "$program"
