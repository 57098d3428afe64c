# The Linux back end of the editor library: an X11 window on its own xcb
# connection, driven by the host's run loop, drawing with cairo. Its
# createPlatformWindow (platformfactory_linux.cpp) goes with the VST 3 layer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAMSIREL_X11_BACKEND REQUIRED IMPORTED_TARGET cairo cairo-xcb xcb fontconfig)
target_sources(tamsirel_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmapcache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cairopainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runloophandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11popup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11window.cpp
)
target_link_libraries(tamsirel_editor PUBLIC PkgConfig::TAMSIREL_X11_BACKEND vst3sdk)
