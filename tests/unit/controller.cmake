if(TARGET tamsirel_controller)
  add_executable(controller_tests
    ${CMAKE_CURRENT_LIST_DIR}/controller_parameters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller_zoom_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller_state_test.cpp
  )
  target_link_libraries(controller_tests PRIVATE tamsirel_controller hostkit GTest::gtest_main)
  if(TARGET tamsirel_editor_vst3)
    target_sources(controller_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/controller_editor_test.cpp)
    target_compile_definitions(controller_tests PRIVATE TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource")
    target_link_libraries(controller_tests PRIVATE tamsirel_editor_vst3)
  endif()
  target_compile_options(controller_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(controller_tests)
endif()
