#!/bin/sh
# Prepares the build folder's private Wine prefix once: the first wineboot
# costs seconds, every later test reuses the prefix. Headless: the console
# test programs need no display. Usage: wineprefix.sh <wine64> <prefix>
set -eu
wine="$1"
export WINEPREFIX="$2"
export WINEDEBUG=-all
# Mono and Gecko are never needed and cannot be downloaded here.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ -f "$WINEPREFIX/system.reg" ] && [ -e "$WINEPREFIX/dosdevices/z:" ]; then
  echo "Wine prefix $WINEPREFIX is ready"
  exit 0
fi
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || true
# wineboot returns before the prefix is written out: wait for the server.
"$(dirname "$wine")/wineserver" -w
if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -e "$WINEPREFIX/dosdevices/z:" ]; then
  echo "wineboot did not create $WINEPREFIX" >&2
  exit 1
fi
echo "Wine prefix $WINEPREFIX created"
