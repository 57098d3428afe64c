# The Windows test programs, cross-built with the module. They run under Wine,
# which shows the build machine's root as drive Z:, so every path they are
# given is the build machine's path behind "Z:".
if(NOT TARGET tamsirel_bundle)
  return()
endif()
# Debian ships GoogleTest as source too: built here with MinGW.
set(_gtest /usr/src/googletest/googletest)
if(NOT EXISTS ${_gtest}/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest sources not found in ${_gtest}: install googletest")
endif()
add_library(windows_gtest STATIC ${_gtest}/src/gtest-all.cc ${_gtest}/src/gtest_main.cc)
target_include_directories(windows_gtest SYSTEM PUBLIC ${_gtest}/include PRIVATE ${_gtest})
target_compile_options(windows_gtest PRIVATE -w)

include(${PROJECT_SOURCE_DIR}/resource/resources.cmake)
set(_resource_files "")
foreach(resource IN LISTS TAMSIREL_BUNDLE_RESOURCES)
  get_filename_component(_name "${resource}" NAME)
  list(APPEND _resource_files "${_name}")
endforeach()
string(REPLACE ";" "," _resource_files "${_resource_files}")

# The host test: the module loaded as a Windows host loads it. The bundle-level
# tests that hold for every platform run here too, against the Windows module.
set(_host ${PROJECT_SOURCE_DIR}/tests/host)
add_executable(tamsirel_windows_host_tests
  ${_host}/bundle_factory_test.cpp
  ${_host}/bundle_reference_test.cpp
  ${_host}/bundle_robustness_test.cpp
  ${_host}/bundle_session_test.cpp
  exchange_windows_test.cpp
  module_entry_windows_test.cpp
  resources_windows_test.cpp
)
target_include_directories(tamsirel_windows_host_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/common ${_host} ${CMAKE_CURRENT_SOURCE_DIR})
# The linked processor and controller are an independent instance for the
# comparison in bundle_reference_test.cpp.
target_link_libraries(tamsirel_windows_host_tests PRIVATE
  hostkit tamsirel_processor tamsirel_controller windows_gtest version)
target_compile_options(tamsirel_windows_host_tests PRIVATE ${TAMSIREL_WARNINGS})
target_compile_definitions(tamsirel_windows_host_tests PRIVATE
  TAMSIREL_BUNDLE_DIR="Z:${TAMSIREL_WINDOWS_BUNDLE_DIR}"
  TAMSIREL_RESOURCE_SOURCE_DIR="Z:${PROJECT_SOURCE_DIR}/resource"
  TAMSIREL_RESOURCE_FILES="${_resource_files}")

set(_programs tamsirel_windows_host_tests)
# The editor library's resource lookup, in a program that carries the
# module's resources itself.
if(TARGET tamsirel_editor AND TARGET tamsirel_windows_resources)
  add_executable(tamsirel_windows_editor_tests editor_resources_windows_test.cpp
    $<TARGET_OBJECTS:tamsirel_windows_resources>)
  target_link_libraries(tamsirel_windows_editor_tests PRIVATE tamsirel_editor windows_gtest)
  target_compile_options(tamsirel_windows_editor_tests PRIVATE ${TAMSIREL_WARNINGS})
  target_compile_definitions(tamsirel_windows_editor_tests PRIVATE
    TAMSIREL_RESOURCE_SOURCE_DIR="Z:${PROJECT_SOURCE_DIR}/resource")
  list(APPEND _programs tamsirel_windows_editor_tests)
endif()

# The processor's own unit tests (filters against theory, continuity, state,
# bad input, two threads), built with MinGW: the same answers with
# Windows' C library and thread runtime. All but the allocation test, which
# replaces the global allocation functions in a program of its own.
set(_processor_tests ${PROJECT_SOURCE_DIR}/tests/unit/processor)
file(GLOB _processor_test_sources CONFIGURE_DEPENDS ${_processor_tests}/*_test.cpp)
list(FILTER _processor_test_sources EXCLUDE REGEX "allocation_test\\.cpp$")
add_executable(tamsirel_windows_processor_tests ${_processor_test_sources})
target_include_directories(tamsirel_windows_processor_tests PRIVATE ${_processor_tests})
target_link_libraries(tamsirel_windows_processor_tests PRIVATE tamsirel_processor hostkit windows_gtest)
target_compile_options(tamsirel_windows_processor_tests PRIVATE ${TAMSIREL_WARNINGS})
list(APPEND _programs tamsirel_windows_processor_tests)

# The controller's own tests likewise: its texts, reading, state and zoom.
file(GLOB _controller_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/controller_*_test.cpp)
add_executable(tamsirel_windows_controller_tests ${_controller_test_sources})
target_link_libraries(tamsirel_windows_controller_tests PRIVATE tamsirel_controller hostkit windows_gtest)
# The controller's editor tests read the committed description from the sources.
if(TARGET tamsirel_editor_vst3)
  target_link_libraries(tamsirel_windows_controller_tests PRIVATE tamsirel_editor_vst3)
  target_compile_definitions(tamsirel_windows_controller_tests PRIVATE
    TAMSIREL_RESOURCE_DIR="Z:${PROJECT_SOURCE_DIR}/resource")
endif()
target_compile_options(tamsirel_windows_controller_tests PRIVATE ${TAMSIREL_WARNINGS})
list(APPEND _programs tamsirel_windows_controller_tests)

# The readers of saved records and of the host's values and texts, as the
# fuzz targets exercise them, once more with Windows' C library: each target
# a plain program that runs its seed corpus once (no fuzzing here).
set(_fuzz ${PROJECT_SOURCE_DIR}/tests/fuzz)
foreach(_target "processor_state|tamsirel_processor" "controller_state|tamsirel_controller"
                "controller_text|tamsirel_controller")
  string(REPLACE "|" ";" _target "${_target}")
  list(GET _target 0 _name)
  list(GET _target 1 _library)
  add_executable(tamsirel_windows_${_name}_corpus ${_fuzz}/${_name}_fuzzer.cpp ${_fuzz}/corpus_runner.cpp)
  target_include_directories(tamsirel_windows_${_name}_corpus PRIVATE ${_fuzz})
  target_link_libraries(tamsirel_windows_${_name}_corpus PRIVATE ${_library} vst3sdk_hosting)
  target_compile_options(tamsirel_windows_${_name}_corpus PRIVATE ${TAMSIREL_WARNINGS})
  list(APPEND _programs tamsirel_windows_${_name}_corpus)
endforeach()

add_custom_target(tamsirel_windows_tests)
add_dependencies(tamsirel_windows_tests tamsirel_bundle ${_programs})
