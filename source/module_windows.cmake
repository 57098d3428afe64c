# The Windows x64 module: one DLL named Tamsirel.vst3 that carries the
# editor's description and bitmaps and the version record as resources. It
# goes into the bundle folder's Contents/x86_64-win, so that one Tamsirel.vst3
# folder holds the Linux and the Windows module side by side.
set(TAMSIREL_WINDOWS_BUNDLE_DIR "${CMAKE_BINARY_DIR}/Tamsirel.vst3" CACHE PATH
    "The bundle folder whose Contents/x86_64-win receives the Windows module")
set(_module_dir "${TAMSIREL_WINDOWS_BUNDLE_DIR}/Contents/x86_64-win")
set(_module_def "${CMAKE_CURRENT_LIST_DIR}/tamsirel.def")
set(_module_rc "${PROJECT_SOURCE_DIR}/resource/tamsirel.rc")

include(${PROJECT_SOURCE_DIR}/cmake/windowsresources.cmake)
tamsirel_check_windows_resources("${_module_rc}" "${PROJECT_SOURCE_DIR}/resource/resources.cmake")

# The version record's numbers and text come from the project's version.
set(_version_dir "${CMAKE_CURRENT_BINARY_DIR}/windows-version")
string(REPLACE "." "," TAMSIREL_VERSION_NUMBERS "${PROJECT_VERSION}")
file(WRITE "${_version_dir}/tamsirelversion.h.in"
  "#define TAMSIREL_VERSION_NUMBERS @TAMSIREL_VERSION_NUMBERS@\n#define TAMSIREL_VERSION_TEXT \"@PROJECT_VERSION@\"\n")
configure_file("${_version_dir}/tamsirelversion.h.in" "${_version_dir}/tamsirelversion.h" @ONLY)

# The compiled resources, also linked into the test program of the editor's
# resource lookup.
enable_language(RC)
add_library(tamsirel_windows_resources OBJECT "${_module_rc}")
target_include_directories(tamsirel_windows_resources PRIVATE "${_version_dir}" "${PROJECT_SOURCE_DIR}/resource")
include("${PROJECT_SOURCE_DIR}/resource/resources.cmake")
set_property(SOURCE "${_module_rc}" APPEND PROPERTY OBJECT_DEPENDS ${TAMSIREL_BUNDLE_RESOURCES}
  "${_version_dir}/tamsirelversion.h")

add_library(tamsirel_bundle MODULE ${CMAKE_CURRENT_LIST_DIR}/factory.cpp ${CMAKE_CURRENT_LIST_DIR}/moduleservices.cpp
  "${_module_def}" $<TARGET_OBJECTS:tamsirel_windows_resources>)
target_link_libraries(tamsirel_bundle PRIVATE tamsirel_processor tamsirel_controller vst3extra vst3sdk)
if(TAMSIREL_EDITOR)
  target_link_libraries(tamsirel_bundle PRIVATE tamsirel_editor)
  target_compile_definitions(tamsirel_bundle PRIVATE TAMSIREL_WITH_EDITOR=1)
endif()
target_compile_options(tamsirel_bundle PRIVATE ${TAMSIREL_WARNINGS})
set_target_properties(tamsirel_bundle PROPERTIES
  OUTPUT_NAME Tamsirel
  PREFIX ""
  SUFFIX ".vst3"
  LIBRARY_OUTPUT_DIRECTORY "${_module_dir}"
  LINK_DEPENDS "${_module_def}")
# -static: the C++ runtime, libgcc and winpthread go into the module, so it
# imports nothing but Windows' own DLLs; -s leaves the symbol table out.
# The entries live in a static library and are pulled in by name.
target_link_options(tamsirel_bundle PRIVATE
  -static
  -s
  -Wl,--require-defined=InitDll
  -Wl,--require-defined=ExitDll)
