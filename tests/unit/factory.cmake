# The class factory and the module entry with stand-in classes.
add_executable(factory_tests ${CMAKE_CURRENT_LIST_DIR}/factory_test.cpp)
target_link_libraries(factory_tests PRIVATE vst3extra GTest::gtest_main)
target_compile_options(factory_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(factory_tests)

add_executable(module_entry_tests ${CMAKE_CURRENT_LIST_DIR}/module_entry_test.cpp)
target_link_libraries(module_entry_tests PRIVATE vst3extra GTest::gtest_main)
target_compile_options(module_entry_tests PRIVATE ${TAMSIREL_WARNINGS})
gtest_discover_tests(module_entry_tests)
