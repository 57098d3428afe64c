# The Windows back end of the editor library: a Win32 child window, Direct2D
# drawing, WIC for the PNGs and DirectWrite text. Included by the editor
# library's CMakeLists only when building for Windows.
target_sources(tamsirel_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/backendcount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direct2dpainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imagestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directwritefonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixelscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowsservices.cpp
  # The plug-in's embedded fonts: the font lookup consults them before the
  # system's, so they are part of the back end that does the lookup.
  ${PROJECT_SOURCE_DIR}/source/platform/windows/embeddedfontcollection.cpp
)
target_include_directories(tamsirel_editor PRIVATE ${PROJECT_SOURCE_DIR}/source)
target_compile_definitions(tamsirel_editor PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(tamsirel_editor PUBLIC d2d1 dwrite windowscodecs ole32 uuid user32 gdi32)
# The seam's factory belongs with the VST 3 editor, as on Linux.
target_sources(tamsirel_editor_vst3 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/platformfactory_windows.cpp)
