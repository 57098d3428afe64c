#!/usr/bin/env bash
# Builds the plug-in and installs the bundle where Linux VST 3 hosts look.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
build="${TAMSIREL_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${TAMSIREL_CMAKE_ARGS:-}
cmake --build "$build"
if [ -f "$top/scripts/install-bundle.sh" ]; then
  "$top/scripts/install-bundle.sh" "$build"
fi
