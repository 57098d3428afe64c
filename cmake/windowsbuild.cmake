# The Windows x64 module, cross-built with MinGW-w64 from the same sources in
# a second build folder (<build>/windows) as part of this build. It lands in
# this build's bundle as Contents/x86_64-win/Tamsirel.vst3, beside the Linux
# module. Target tamsirel_windows builds the module alone; with the tests on,
# tamsirel_windows_tests also builds the Windows test programs, which
# tests/windows runs under Wine.
include_guard(GLOBAL)

option(TAMSIREL_WINDOWS "Cross-build the Windows module with MinGW-w64" ON)
if(NOT TAMSIREL_WINDOWS OR CMAKE_CROSSCOMPILING OR WIN32)
  return()
endif()
get_property(_bundle_dir GLOBAL PROPERTY TAMSIREL_BUNDLE_DIR)
if(NOT _bundle_dir)
  return()
endif()
find_program(TAMSIREL_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT TAMSIREL_MINGW_CXX)
  # A deliverable does not go missing quietly.
  message(FATAL_ERROR "MinGW-w64 not found: run scripts/install-deps.sh, or configure with -DTAMSIREL_WINDOWS=OFF")
endif()

include(ExternalProject)
set(TAMSIREL_WINDOWS_BUILD_DIR "${CMAKE_BINARY_DIR}/windows" CACHE INTERNAL "The Windows cross build")
set(TAMSIREL_WINDOWS_MODULE "${_bundle_dir}/Contents/x86_64-win/Tamsirel.vst3" CACHE INTERNAL
    "The built Windows module")
# The cross build needs no benchmarks; its tests are the Windows test host.
ExternalProject_Add(tamsirel_windows
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${TAMSIREL_WINDOWS_BUILD_DIR}"
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DTAMSIREL_TESTS=${TAMSIREL_TESTS}
    -DTAMSIREL_BENCH=OFF
    -DTAMSIREL_EDITOR=${TAMSIREL_EDITOR}
    -DTAMSIREL_WINDOWS_BUNDLE_DIR=${_bundle_dir}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target tamsirel_bundle
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${TAMSIREL_WINDOWS_MODULE}"
  INSTALL_COMMAND ""
  USES_TERMINAL_CONFIGURE ON
  USES_TERMINAL_BUILD ON)
# The module goes into the bundle folder that the Linux build makes.
add_dependencies(tamsirel_windows tamsirel_bundle)

if(TAMSIREL_TESTS)
  add_custom_target(tamsirel_windows_tests ALL
    COMMAND ${CMAKE_COMMAND} --build "${TAMSIREL_WINDOWS_BUILD_DIR}" --target tamsirel_windows_tests
    DEPENDS tamsirel_windows
    USES_TERMINAL
    COMMENT "Windows test programs")
endif()
