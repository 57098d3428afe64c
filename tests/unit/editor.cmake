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

if(TARGET tamsirel_bitmapart)
  find_package(PNG REQUIRED)
  add_executable(editor_bitmap_tests ${CMAKE_CURRENT_LIST_DIR}/editor_bitmaps_test.cpp)
  target_compile_definitions(editor_bitmap_tests PRIVATE
    TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource"
    TAMSIREL_ART_FONT_DIR="${TAMSIREL_ART_FONT_DIR}"
    TAMSIREL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  target_link_libraries(editor_bitmap_tests PRIVATE tamsirel_bitmapart PNG::PNG GTest::gtest_main)
  target_compile_options(editor_bitmap_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(editor_bitmap_tests PROPERTIES ENVIRONMENT "${TAMSIREL_ART_ENVIRONMENT}")
endif()
