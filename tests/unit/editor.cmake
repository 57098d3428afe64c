# The editor library: description reader, layout, frame rule, resource lookup, bitmaps.
if(TARGET tamsirel_editor)
  add_executable(editor_description_tests
    ${CMAKE_CURRENT_LIST_DIR}/editor_attributes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_description_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_frames_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_layout_test.cpp
  )
  target_compile_definitions(editor_description_tests PRIVATE
    TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource"
    TAMSIREL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  target_link_libraries(editor_description_tests PRIVATE tamsirel_editor GTest::gtest_main)
  target_compile_options(editor_description_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(editor_description_tests)

  # The views, the frame and the gestures, against a recording window and painter.
  add_executable(editor_view_tests
    ${CMAKE_CURRENT_LIST_DIR}/editor_view_drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_view_gestures_test.cpp
  )
  target_compile_definitions(editor_view_tests PRIVATE TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource")
  target_link_libraries(editor_view_tests PRIVATE tamsirel_editor GTest::gtest_main)
  target_compile_options(editor_view_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(editor_view_tests)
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

# The resource lookup, from a module laid out in a bundle as the plug-in is.
# A target that copies the editor's resources into `bundle`/Contents/Resources,
# where a test module or program laid out in that bundle finds them.
function(tamsirel_test_bundle_resources target bundle)
  include(${PROJECT_SOURCE_DIR}/resource/resources.cmake)
  set(copies)
  foreach(resource ${TAMSIREL_BUNDLE_RESOURCES})
    get_filename_component(name ${resource} NAME)
    set(copy ${bundle}/Contents/Resources/${name})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy ${resource} ${copy}
      DEPENDS ${resource} VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target} DEPENDS ${copies})
endfunction()

if(TARGET tamsirel_editor AND NOT WIN32)
  set(probe_bundle ${CMAKE_CURRENT_BINARY_DIR}/fake-bundle/Probe.vst3)
  add_library(editor_resources_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/editor_resources_probe.cpp)
  target_link_libraries(editor_resources_probe PRIVATE tamsirel_editor)
  set_target_properties(editor_resources_probe PROPERTIES
    PREFIX "" OUTPUT_NAME Probe
    LIBRARY_OUTPUT_DIRECTORY ${probe_bundle}/Contents/x86_64-linux
    CXX_VISIBILITY_PRESET hidden)
  tamsirel_test_bundle_resources(editor_probe_resources ${probe_bundle})

  add_executable(editor_resources_tests ${CMAKE_CURRENT_LIST_DIR}/editor_resources_test.cpp)
  add_dependencies(editor_resources_tests editor_resources_probe editor_probe_resources)
  target_compile_definitions(editor_resources_tests PRIVATE
    TAMSIREL_PROBE_MODULE="${probe_bundle}/Contents/x86_64-linux/Probe.so"
    TAMSIREL_PROBE_BUNDLE="${probe_bundle}"
    TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource")
  target_link_libraries(editor_resources_tests PRIVATE tamsirel_editor GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_options(editor_resources_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(editor_resources_tests)
endif()

# The VST 3 editor view against the real controller, with recording windows
# in place of the platform's. It runs from a bundle layout of its own, so the
# description and bitmaps are found as the plug-in finds them.
if(TARGET tamsirel_editor_vst3 AND TARGET tamsirel_controller AND NOT WIN32)
  set(editor_bundle ${CMAKE_CURRENT_BINARY_DIR}/editor-bundle/EditorTests.vst3)
  tamsirel_test_bundle_resources(editor_vst3_test_resources ${editor_bundle})

  add_executable(editor_vst3_tests ${CMAKE_CURRENT_LIST_DIR}/editor_vst3_test.cpp)
  add_dependencies(editor_vst3_tests editor_vst3_test_resources)
  set_target_properties(editor_vst3_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${editor_bundle}/Contents/x86_64-linux)
  target_compile_definitions(editor_vst3_tests PRIVATE TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource")
  target_link_libraries(editor_vst3_tests PRIVATE tamsirel_editor_vst3 tamsirel_controller GTest::gtest_main)
  target_compile_options(editor_vst3_tests PRIVATE ${TAMSIREL_WARNINGS})
  gtest_discover_tests(editor_vst3_tests)
endif()

# The editor's life against the controller's parameters under valgrind: a
# dependency left behind, or a parameter released while the editor still
# listens to it, shows as a read of freed memory.
find_program(VALGRIND valgrind)
if(VALGRIND AND TARGET editor_vst3_tests AND NOT TAMSIREL_SANITIZE)
  add_test(NAME editor_vst3_tests_under_valgrind
    COMMAND ${VALGRIND} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite -q
            $<TARGET_FILE:editor_vst3_tests>)
endif()
