# Runs one fuzzer for a bounded time on a fresh copy of its seed corpus (the
# committed seeds and, for some, one more file of the project), so the run
# never writes into the source tree.
#   cmake -DFUZZER=... -DSEEDS=... [-DEXTRA_SEED=...] [-DDICT=...] [-DMAX_LEN=...]
#         -DWORK=... -DSECONDS=... -DUBSAN_SUPPRESSIONS=... -P run_fuzzer.cmake
# Every sanitizer report is fatal; only the one noted in the suppressions passes.
set(ENV{UBSAN_OPTIONS} "suppressions=${UBSAN_SUPPRESSIONS}:halt_on_error=1:print_stacktrace=1")
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=0")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} ${EXTRA_SEED} DESTINATION ${WORK}/corpus)
set(options -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${WORK}/artifacts/)
if(MAX_LEN)
  list(APPEND options -max_len=${MAX_LEN})
endif()
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${WORK}/corpus RESULT_VARIABLE result ERROR_VARIABLE log)
file(WRITE ${WORK}/fuzzer.log "${log}")
if(NOT result EQUAL 0)
  message("${log}")
  message(FATAL_ERROR "the fuzzer found a fault (exit ${result}); the input is in ${WORK}/artifacts")
endif()
# One line for the record: executions, coverage (edges), features, corpus.
get_filename_component(name ${FUZZER} NAME)
string(REGEX MATCH "#[0-9]+[ \t]+DONE[^\n]*" done "${log}")
file(WRITE ${WORK}/summary.txt "${name}: ${done}\n")
message("${name}: ${done}")
