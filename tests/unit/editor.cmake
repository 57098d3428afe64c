# The editor library: description reader, layout, frame rule, resource lookup, bitmaps.
if(TARGET tamsirel_editor)
  add_executable(editor_description_tests
    ${CMAKE_CURRENT_LIST_DIR}/editor_attributes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_description_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_frames_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_layout_test.cpp
  )
  target_compile_definitions(editor_description_tests PRIVATE
    TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource")
  target_link_libraries(editor_description_tests PRIVATE tamsirel_editor GTest::gtest_main)
  target_compile_options(editor_description_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(editor_description_tests)
endif()
