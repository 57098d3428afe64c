#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks) and runs every test.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
build="${TAMSIREL_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${TAMSIREL_CMAKE_ARGS:-}
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" ${TAMSIREL_CTEST_ARGS:-}
