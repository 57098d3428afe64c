#!/usr/bin/env bash
# Builds everything twice and runs every test of both builds:
# - the ordinary build (g++; plug-in, tests, benchmarks), with its valgrind
#   and ThreadSanitizer runs and the fuzzers' seed corpora as regression tests;
# - the sanitizer build (clang, AddressSanitizer + UndefinedBehaviorSanitizer,
#   TAMSIREL_SANITIZE=ON), in which the unit, bundle and editor tests run again and
#   each fuzzer runs for a bounded time.
# The sanitizer build compiles while the ordinary build's tests run.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
build="${TAMSIREL_BUILD_DIR:-$top/build}"
sanitize_build="${TAMSIREL_SANITIZE_BUILD_DIR:-$top/build-sanitize}"

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${TAMSIREL_CMAKE_ARGS:-}
CC=clang CXX=clang++ cmake -S "$top" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAMSIREL_SANITIZE=ON -DTAMSIREL_BENCH=OFF -DTAMSIREL_WINDOWS=OFF ${TAMSIREL_CMAKE_ARGS:-}
cmake --build "$build"

sanitize_log="$sanitize_build/build.log"
cmake --build "$sanitize_build" >"$sanitize_log" 2>&1 &
sanitize_pid=$!

status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)" ${TAMSIREL_CTEST_ARGS:-}) || status=$?

if ! wait "$sanitize_pid"; then
  cat "$sanitize_log"
  echo "the sanitizer build failed" >&2
  exit 1
fi
# Every report fails its test; the one known RapidJSON report is suppressed.
export UBSAN_OPTIONS="suppressions=$top/tests/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
# The fuzzers run for a fixed time each, all at once, beside the other tests.
fuzz_log="$sanitize_build/fuzz.log"
(cd "$sanitize_build" && ctest --output-on-failure -L fuzz -j 8 ${TAMSIREL_CTEST_ARGS:-}) >"$fuzz_log" 2>&1 &
fuzz_pid=$!
(cd "$sanitize_build" && ctest --output-on-failure -LE fuzz -j "$(nproc)" ${TAMSIREL_CTEST_ARGS:-}) || status=$?
wait "$fuzz_pid" || status=1
cat "$fuzz_log"
cat "$sanitize_build"/tests/fuzz/run-*/summary.txt 2>/dev/null || true
exit "$status"
