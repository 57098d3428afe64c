# Runs the Windows module's tests under Wine, with a private prefix in this
# build folder that is made once (fixture wine_prefix), headless. Also the
# Linux side of the exchange between the two modules and the check of what
# the Windows module imports and exports.
if(NOT TARGET tamsirel_windows OR NOT TARGET tamsirel_bundle)
  return()
endif()

find_program(TAMSIREL_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TAMSIREL_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
find_path(TAMSIREL_WINE_SYSTEM_DLLS kernel32.dll PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows NO_DEFAULT_PATH)
if(NOT TAMSIREL_WINE64 OR NOT TAMSIREL_MINGW_OBJDUMP OR NOT TAMSIREL_WINE_SYSTEM_DLLS)
  message(FATAL_ERROR "Wine or MinGW's objdump not found: run scripts/install-deps.sh, "
                      "or configure with -DTAMSIREL_WINDOWS=OFF")
endif()

set(_programs "${TAMSIREL_WINDOWS_BUILD_DIR}/tests/windows")
set(_prefix "${CMAKE_BINARY_DIR}/wineprefix")
set(_exchange "${CMAKE_CURRENT_BINARY_DIR}/exchange")
file(MAKE_DIRECTORY "${_exchange}")
# Wine shows the build machine's root as drive Z:.
set(_wine_environment
  "WINEPREFIX=${_prefix}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=" "DISPLAY="
  "TAMSIREL_EXCHANGE_DIR=Z:${_exchange}"
  "TAMSIREL_LINUX_REFERENCE_DIR=Z:${CMAKE_BINARY_DIR}/tests/host")

add_test(NAME windows.wine_prefix
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/wineprefix.sh ${TAMSIREL_WINE64} ${_prefix})
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# The module imports only what Windows ships; the check itself rejects a DLL
# that needs MinGW's runtime (MinGW's own libstdc++ does).
set(_check_imports ${CMAKE_COMMAND} -DOBJDUMP=${TAMSIREL_MINGW_OBJDUMP} -DSYSTEM_DLLS=${TAMSIREL_WINE_SYSTEM_DLLS})
add_test(NAME windows.imports_and_exports
  COMMAND ${_check_imports} -DMODULE=${TAMSIREL_WINDOWS_MODULE} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_imports.cmake)
execute_process(COMMAND x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE _mingw_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(EXISTS "${_mingw_libstdcxx}")
  add_test(NAME windows.imports_check_rejects_the_mingw_runtime
    COMMAND ${_check_imports} -DMODULE=${_mingw_libstdcxx} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_imports.cmake)
  set_tests_properties(windows.imports_check_rejects_the_mingw_runtime PROPERTIES WILL_FAIL ON)
endif()

# The resource script embeds exactly the bundle's files; the check that the
# build runs refuses a script that lacks one.
set(_check_resources ${CMAKE_COMMAND} -DTOP=${PROJECT_SOURCE_DIR})
add_test(NAME windows.resource_list
  COMMAND ${_check_resources} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_resource_list.cmake)
add_test(NAME windows.resource_list_check_refuses_a_missing_file
  COMMAND ${_check_resources} -DDROP=TMSL_KNOB_WHITE.PNG -DWORK=${CMAKE_CURRENT_BINARY_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/check_resource_list.cmake)
set_tests_properties(windows.resource_list_check_refuses_a_missing_file PROPERTIES WILL_FAIL ON)

# The Linux module's side of the exchange: its records before the Windows
# test host runs, its reading of the Windows records after.
add_executable(windows_exchange_linux exchange_linux_test.cpp)
target_include_directories(windows_exchange_linux PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/common ${PROJECT_SOURCE_DIR}/tests/host ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(windows_exchange_linux PRIVATE hostkit GTest::gtest_main)
target_compile_options(windows_exchange_linux PRIVATE ${TAMSIREL_WARNINGS})
target_compile_definitions(windows_exchange_linux PRIVATE TAMSIREL_BUNDLE_DIR="${TAMSIREL_BUNDLE_DIR}")
add_dependencies(windows_exchange_linux tamsirel_bundle)
add_test(NAME windows.linux_writes_records
  COMMAND windows_exchange_linux --gtest_filter=*WritesItsRecordsForTheWindowsModule)
set_tests_properties(windows.linux_writes_records PROPERTIES
  ENVIRONMENT "TAMSIREL_EXCHANGE_DIR=${_exchange}" FIXTURES_SETUP linux_records)
add_test(NAME windows.linux_reads_windows_records
  COMMAND windows_exchange_linux --gtest_filter=*ReadsTheWindowsModulesRecord)
set_tests_properties(windows.linux_reads_windows_records PROPERTIES
  ENVIRONMENT "TAMSIREL_EXCHANGE_DIR=${_exchange}" FIXTURES_REQUIRED windows_records)

# The Windows test host in groups that run in parallel, each one Wine process.
set(_host_program "${_programs}/tamsirel_windows_host_tests.exe")
set(_own_groups "Exchange.*:LoadedModule.*:BundleModule.*:ModuleResources.*:VersionRecord.*")
set(_groups
  "module|LoadedModule.*:BundleModule.*"
  "resources|ModuleResources.*:VersionRecord.*"
  "exchange|Exchange.*"
  "host_session|-${_own_groups}")
foreach(group IN LISTS _groups)
  string(REPLACE "|" ";" group "${group}")
  list(GET group 0 _name)
  list(GET group 1 _filter)
  add_test(NAME windows.${_name} COMMAND ${TAMSIREL_WINE64} ${_host_program} --gtest_filter=${_filter})
  set_tests_properties(windows.${_name} PROPERTIES
    ENVIRONMENT "${_wine_environment}" FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
endforeach()
set_tests_properties(windows.exchange PROPERTIES
  FIXTURES_REQUIRED "wine_prefix;linux_records;reference_output" FIXTURES_SETUP windows_records)

# The processor's and the controller's unit tests, built with MinGW.
foreach(unit processor controller)
  add_test(NAME windows.${unit}_unit COMMAND ${TAMSIREL_WINE64} "${_programs}/tamsirel_windows_${unit}_tests.exe")
  set_tests_properties(windows.${unit}_unit PROPERTIES
    ENVIRONMENT "${_wine_environment}" FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
endforeach()

# The fuzz targets' seed corpora, each input once through the Windows build of
# its reader.
foreach(name processor_state controller_state controller_text)
  add_test(NAME windows.fuzz_corpus.${name}
    COMMAND ${TAMSIREL_WINE64} "${_programs}/tamsirel_windows_${name}_corpus.exe"
            "Z:${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}")
  set_tests_properties(windows.fuzz_corpus.${name} PROPERTIES
    ENVIRONMENT "${_wine_environment}" FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
endforeach()

if(TAMSIREL_EDITOR)
  add_test(NAME windows.editor_resources
    COMMAND ${TAMSIREL_WINE64} "${_programs}/tamsirel_windows_editor_tests.exe")
  set_tests_properties(windows.editor_resources PROPERTIES
    ENVIRONMENT "${_wine_environment}" FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
endif()
