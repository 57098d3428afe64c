# The sanitizer build: every target (the SDK, the plug-in, the bundle, the
# tests and the tools) compiled by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, every report fatal. A float-to-integer
# conversion out of range counts as a fault even where x86 happens to give
# a number. The code also carries libFuzzer's coverage hooks, so the fuzzers
# of tests/fuzz link against the same libraries the tests use.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TAMSIREL_SANITIZE needs clang: configure with CC=clang CXX=clang++")
endif()

set(TAMSIREL_SANITIZER_FLAGS
  -fsanitize=address,undefined,float-cast-overflow
  -fno-sanitize-recover=all
  -fsanitize-recover=pointer-overflow
  -fno-omit-frame-pointer)
add_compile_options(${TAMSIREL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link -g)
add_link_options(${TAMSIREL_SANITIZER_FLAGS})

# Pointer overflow stays recoverable for one known report in RapidJSON (see
# tests/fuzz/ubsan.supp); scripts/test.sh runs the tests with that file and
# halt_on_error, so every other report still fails its test.
