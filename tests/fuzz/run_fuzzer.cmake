# Runs the description fuzzer for a bounded time on a fresh copy of the seed
# corpus (the committed seeds and the editor's own description), so the run
# never writes into the source tree.
#   cmake -DFUZZER=... -DSEEDS=... -DDESCRIPTION=... -DWORK=... -DDICT=... -DSECONDS=... -DUBSAN_SUPPRESSIONS=... -P run_fuzzer.cmake
# Every sanitizer report is fatal; only the one noted in the suppressions passes.
set(ENV{UBSAN_OPTIONS} "suppressions=${UBSAN_SUPPRESSIONS}:halt_on_error=1:print_stacktrace=1")
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=0")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} ${DESCRIPTION} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=20000 -timeout=10 -rss_limit_mb=2048
          -dict=${DICT} -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1 ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${result}); the input is in ${WORK}/artifacts")
endif()
