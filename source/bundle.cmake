# The loadable bundle Tamsirel.vst3 and the host-side tools that load it.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/hostkit ${PROJECT_BINARY_DIR}/tools/hostkit)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/hostreport ${PROJECT_BINARY_DIR}/tools/hostreport)

if(NOT (TARGET tamsirel_processor AND TARGET tamsirel_controller))
  return()
endif()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/module_windows.cmake)
  return()
endif()

# Linux hosts take the bundle layout of macOS: the binary in
# Contents/x86_64-linux, the editor's files in Contents/Resources.
set(TAMSIREL_BUNDLE_DIR "${CMAKE_BINARY_DIR}/Tamsirel.vst3" CACHE INTERNAL "The built bundle")
set_property(GLOBAL PROPERTY TAMSIREL_BUNDLE_DIR "${TAMSIREL_BUNDLE_DIR}")
set(_bundle_binary_dir "${TAMSIREL_BUNDLE_DIR}/Contents/x86_64-linux")
set(_bundle_resource_dir "${TAMSIREL_BUNDLE_DIR}/Contents/Resources")
set(_bundle_map "${CMAKE_CURRENT_LIST_DIR}/tamsirel.map")

add_library(tamsirel_bundle MODULE ${CMAKE_CURRENT_LIST_DIR}/factory.cpp ${CMAKE_CURRENT_LIST_DIR}/moduleservices.cpp)
target_link_libraries(tamsirel_bundle PRIVATE tamsirel_processor tamsirel_controller vst3extra vst3sdk)
if(TAMSIREL_EDITOR)
  target_link_libraries(tamsirel_bundle PRIVATE tamsirel_editor)
  target_compile_definitions(tamsirel_bundle PRIVATE TAMSIREL_WITH_EDITOR=1)
endif()
target_compile_options(tamsirel_bundle PRIVATE ${TAMSIREL_WARNINGS})
set_target_properties(tamsirel_bundle PROPERTIES
  OUTPUT_NAME Tamsirel
  PREFIX ""
  SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY "${_bundle_binary_dir}"
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON
  LINK_DEPENDS "${_bundle_map}"
  TAMSIREL_BUNDLE_DIR "${TAMSIREL_BUNDLE_DIR}")
# The module entry lives in a static library, so it is pulled in by name.
target_link_options(tamsirel_bundle PRIVATE
  -Wl,--version-script=${_bundle_map}
  -Wl,--require-defined=ModuleEntry
  -Wl,--require-defined=ModuleExit)
# A missing symbol fails the link instead of the host's dlopen. Not in the
# sanitizer build: its runtime lives in the host executable, so the module's
# references to it stay open until it is loaded.
if(NOT TAMSIREL_SANITIZE)
  target_link_options(tamsirel_bundle PRIVATE -Wl,--no-undefined)
endif()

file(MAKE_DIRECTORY "${_bundle_resource_dir}")
set(TAMSIREL_BUNDLE_RESOURCES "")
if(EXISTS "${PROJECT_SOURCE_DIR}/resource/resources.cmake")
  include("${PROJECT_SOURCE_DIR}/resource/resources.cmake")
endif()
set(_bundle_resource_copies "")
foreach(resource IN LISTS TAMSIREL_BUNDLE_RESOURCES)
  get_filename_component(_name "${resource}" NAME)
  add_custom_command(
    OUTPUT "${_bundle_resource_dir}/${_name}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${resource}" "${_bundle_resource_dir}/${_name}"
    DEPENDS "${resource}"
    COMMENT "Bundle resource ${_name}"
    VERBATIM)
  list(APPEND _bundle_resource_copies "${_bundle_resource_dir}/${_name}")
endforeach()
add_custom_target(tamsirel_bundle_resources ALL DEPENDS ${_bundle_resource_copies})
add_dependencies(tamsirel_bundle tamsirel_bundle_resources)
