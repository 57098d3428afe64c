add_executable(audioeffect_tests ${CMAKE_CURRENT_LIST_DIR}/audioeffect_test.cpp)
target_link_libraries(audioeffect_tests PRIVATE vst3extra GTest::gtest_main)
gtest_discover_tests(audioeffect_tests)
