# The processor driven through its VST 3 interfaces, as a host drives it.
set(_processor_tests ${CMAKE_CURRENT_LIST_DIR}/processor)
add_executable(processor_tests
  ${_processor_tests}/buses_test.cpp
  ${_processor_tests}/component_test.cpp
  ${_processor_tests}/continuity_test.cpp
  ${_processor_tests}/latency_test.cpp
  ${_processor_tests}/response_test.cpp
  ${_processor_tests}/silenttail_test.cpp
  ${_processor_tests}/robustness_test.cpp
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
# buffer the host passed. The long response measurements and the long runs
# of silence are left out.
find_program(VALGRIND valgrind)
if(VALGRIND)
  add_test(NAME processor_tests_under_valgrind
    COMMAND ${VALGRIND} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite -q
            $<TARGET_FILE:processor_tests> --gtest_filter=-*MagnitudeResponse*:Silence.*:YselBand.*)
endif()
