# The signal-processing pieces on their own, against their theory.
add_executable(dsp_tests ${CMAKE_CURRENT_LIST_DIR}/dsp_test.cpp)
target_link_libraries(dsp_tests PRIVATE tamsirel_dsp GTest::gtest_main)
target_compile_options(dsp_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(dsp_tests)

# The engine against the straightforward equaliser, and its kernels against
# the plain records they stand for, one test per kernel.
add_executable(engine_equivalence_tests ${CMAKE_CURRENT_LIST_DIR}/engine_equivalence_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_kernels_test.cpp)
target_include_directories(engine_equivalence_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(engine_equivalence_tests PRIVATE tamsirel_dsp GTest::gtest_main)
target_compile_options(engine_equivalence_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(engine_equivalence_tests)

# The same tests on an emulated CPU with nothing beyond the x86-64 baseline:
# kernel dispatch must pick the baseline kernels, and no AVX instruction may
# run anywhere on the way.
find_program(QEMU_X86_64 qemu-x86_64)
if(QEMU_X86_64 AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND NOT WIN32 AND NOT TAMSIREL_SANITIZE)
  add_test(NAME engine_equivalence_tests_on_a_baseline_cpu
    COMMAND ${QEMU_X86_64} -cpu qemu64 $<TARGET_FILE:engine_equivalence_tests>)
endif()
