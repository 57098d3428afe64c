if(TARGET tamsirel_controller)
  add_executable(controller_tests
    ${CMAKE_CURRENT_LIST_DIR}/controller_parameters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller_zoom_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller_state_test.cpp
  )
  target_link_libraries(controller_tests PRIVATE tamsirel_controller hostkit GTest::gtest_main)
  target_compile_options(controller_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(controller_tests)
endif()
