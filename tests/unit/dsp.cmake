# The signal-processing pieces on their own, against their theory.
add_executable(dsp_tests ${CMAKE_CURRENT_LIST_DIR}/dsp_test.cpp)
target_link_libraries(dsp_tests PRIVATE tamsirel_dsp GTest::gtest_main)
target_compile_options(dsp_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(dsp_tests)
