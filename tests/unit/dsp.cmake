# The signal-processing pieces on their own, against their theory.
add_executable(dsp_tests ${CMAKE_CURRENT_LIST_DIR}/dsp_test.cpp)
target_link_libraries(dsp_tests PRIVATE tamsirel_dsp GTest::gtest_main)
target_compile_options(dsp_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(dsp_tests)

# The engine against the straightforward equaliser, one test per kernel.
add_executable(engine_equivalence_tests ${CMAKE_CURRENT_LIST_DIR}/engine_equivalence_test.cpp)
target_include_directories(engine_equivalence_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(engine_equivalence_tests PRIVATE tamsirel_dsp GTest::gtest_main)
target_compile_options(engine_equivalence_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(engine_equivalence_tests)
