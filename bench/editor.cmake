# Speed of the editor's drawing through the cairo painter: a full redraw at
# 200 % and the redraw after one knob's change, each next to a plain copy of
# as many pixels measured in the same run. Built by scripts/build.sh; run by hand.
if(TARGET tamsirel_editor AND NOT WIN32)
  add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
  target_compile_definitions(editor_bench PRIVATE TAMSIREL_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource")
  target_link_libraries(editor_bench PRIVATE tamsirel_editor benchmark::benchmark benchmark::benchmark_main)
  target_compile_options(editor_bench PRIVATE ${TAMSIREL_WARNINGS})
endif()
