# What a user gets from this build, in one place. Target tamsirel_deliverables
# builds it; <build>/deliverables.cmake lists it for cmake/checkbundle.cmake,
# which the build command runs before it installs anything and the tests run
# on what it left. Whether the Windows module belongs to it follows from the
# configuration itself, never from a tool's output.
include_guard(GLOBAL)
if(CMAKE_CROSSCOMPILING OR WIN32 OR NOT TARGET tamsirel_bundle)
  return()
endif()

include("${PROJECT_SOURCE_DIR}/resource/resources.cmake")
add_custom_target(tamsirel_deliverables)
add_dependencies(tamsirel_deliverables tamsirel_bundle tamsirel_bundle_resources)

set(TAMSIREL_DELIVERED_WINDOWS_MODULE "")
set(TAMSIREL_WINDOWS_LEFT_OUT "")
if(TARGET tamsirel_windows)
  add_dependencies(tamsirel_deliverables tamsirel_windows)
  set(TAMSIREL_DELIVERED_WINDOWS_MODULE "Contents/x86_64-win/Tamsirel.vst3")
  find_program(TAMSIREL_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
  if(NOT TAMSIREL_MINGW_OBJDUMP)
    message(FATAL_ERROR "MinGW's objdump not found: run scripts/install-deps.sh, or configure with -DTAMSIREL_WINDOWS=OFF")
  endif()
else()
  set(TAMSIREL_WINDOWS_LEFT_OUT "the build is configured with -DTAMSIREL_WINDOWS=OFF")
  # A module that an earlier configuration built is not this build's.
  file(REMOVE_RECURSE "${TAMSIREL_BUNDLE_DIR}/Contents/x86_64-win")
endif()

file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/deliverables.cmake" @ONLY CONTENT [[
# Written by the configuration: what the build delivers (cmake/deliverables.cmake).
set(BUNDLE_DIR "@TAMSIREL_BUNDLE_DIR@")
set(LINUX_MODULE "Contents/x86_64-linux/Tamsirel.so")
set(RESOURCE_SOURCES "@TAMSIREL_BUNDLE_RESOURCES@")
set(WINDOWS_MODULE "@TAMSIREL_DELIVERED_WINDOWS_MODULE@")
set(WINDOWS_LEFT_OUT "@TAMSIREL_WINDOWS_LEFT_OUT@")
set(WINDOWS_OBJDUMP "@TAMSIREL_MINGW_OBJDUMP@")
]])
