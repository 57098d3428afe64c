# The processor driven through its VST 3 interfaces, as a host drives it.
set(_processor_tests ${CMAKE_CURRENT_LIST_DIR}/processor)
add_executable(processor_tests
  ${_processor_tests}/buses_test.cpp
  ${_processor_tests}/component_test.cpp
  ${_processor_tests}/continuity_test.cpp
  ${_processor_tests}/hosthabits_test.cpp
  ${_processor_tests}/latency_test.cpp
  ${_processor_tests}/response_test.cpp
  ${_processor_tests}/silenttail_test.cpp
  ${_processor_tests}/robustness_test.cpp
  ${_processor_tests}/samplerates_test.cpp
  ${_processor_tests}/state_test.cpp
)
target_include_directories(processor_tests PRIVATE ${_processor_tests})
target_link_libraries(processor_tests PRIVATE tamsirel_processor hostkit GTest::gtest_main)
target_compile_options(processor_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(processor_tests)

# Its own executable: it replaces the global allocation functions.
add_executable(processor_allocation_tests ${_processor_tests}/allocation_test.cpp)
target_include_directories(processor_allocation_tests PRIVATE ${_processor_tests})
target_link_libraries(processor_allocation_tests PRIVATE tamsirel_processor hostkit GTest::gtest_main)
target_compile_options(processor_allocation_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(processor_allocation_tests)

# The same tests under valgrind, which sees any read or write outside a
# buffer the host passed. The long response measurements, the long runs of
# silence (after noise, and at every sample rate) and the two-thread tests
# (valgrind runs one thread at a time; the race checker below covers them)
# are left out.
# Not in the sanitizer build: valgrind cannot run what AddressSanitizer built.
find_program(VALGRIND valgrind)
if(VALGRIND AND NOT TAMSIREL_SANITIZE)
  add_test(NAME processor_tests_under_valgrind
    COMMAND ${VALGRIND} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite -q
            $<TARGET_FILE:processor_tests> --gtest_filter=-*MagnitudeResponse*:Silence.*:YselBand.*:SampleRates.*:*WhileTheAudioThreadRuns*)
endif()

# The concurrency test once more, under ThreadSanitizer: on x86-64 an aligned
# double never tears, so without it a held value that loses its atomic would
# still pass. Only the processor's and the equaliser's own code is built with
# the checker, from their targets' source lists; the SDK and the host
# stand-ins stay as they are (the SDK's reference count would only add a
# known, harmless report). ThreadSanitizer does not combine with
# AddressSanitizer: the race test belongs to the ordinary build.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32 AND NOT TAMSIREL_SANITIZE)
  set(_race_sources ${_processor_tests}/state_test.cpp ${_processor_tests}/hosthabits_test.cpp)
  foreach(_library tamsirel_processor tamsirel_dsp)
    get_target_property(_dir ${_library} SOURCE_DIR)
    get_target_property(_sources ${_library} SOURCES)
    foreach(_source ${_sources})
      list(APPEND _race_sources ${_dir}/${_source})
    endforeach()
  endforeach()
  add_executable(processor_race_tests ${_race_sources})
  target_include_directories(processor_race_tests PRIVATE ${_processor_tests}
    $<TARGET_PROPERTY:tamsirel_processor,INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:tamsirel_dsp,INCLUDE_DIRECTORIES>)
  target_link_libraries(processor_race_tests PRIVATE vst3extra hostkit GTest::gtest_main)
  target_compile_options(processor_race_tests PRIVATE ${TAMSIREL_WARNINGS} -fsanitize=thread -g)
  target_link_options(processor_race_tests PRIVATE -fsanitize=thread)
  add_test(NAME processor_race_tests
    COMMAND processor_race_tests --gtest_filter=*WhileTheAudioThreadRuns*)
  set_tests_properties(processor_race_tests PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
endif()
