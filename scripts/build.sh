#!/usr/bin/env bash
# Builds what a user installs: the Linux bundle and, cross-built with MinGW-w64,
# the Windows module inside the same bundle folder; checks that the bundle is
# whole and installs it where Linux VST 3 hosts look. The tests and their
# tools belong to scripts/test.sh.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
build="${TAMSIREL_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${TAMSIREL_CMAKE_ARGS:-}
# tamsirel_deliverables is the bundle with the Windows module, unless the
# build is configured without it (-DTAMSIREL_WINDOWS=OFF).
if ! cmake --build "$build" --target tamsirel_deliverables hostreport; then
  echo "build.sh: the build failed (see above), so nothing was installed." >&2
  exit 1
fi
"$top/scripts/install-bundle.sh" "$build"
