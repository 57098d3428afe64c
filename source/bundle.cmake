# The loadable bundle Tamsirel.vst3 and the host-side tools that load it.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/hostkit ${PROJECT_BINARY_DIR}/tools/hostkit)
