#!/usr/bin/env bash
# Builds what a user installs: the Linux bundle and, cross-built with MinGW-w64,
# the Windows module inside the same bundle folder; installs the bundle where
# Linux VST 3 hosts look. The tests and their tools belong to scripts/test.sh.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
build="${TAMSIREL_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${TAMSIREL_CMAKE_ARGS:-}
targets=(tamsirel_bundle hostreport)
# The Windows module, unless the build was configured without it.
if ninja -C "$build" -t targets all | grep -q '^tamsirel_windows:'; then
  targets+=(tamsirel_windows)
fi
cmake --build "$build" --target "${targets[@]}"
if [ -f "$top/scripts/install-bundle.sh" ]; then
  "$top/scripts/install-bundle.sh" "$build"
fi
