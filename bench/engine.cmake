# The engine against the straightforward equaliser, per kernel. Built by
# scripts/build.sh; run by hand (see README, Speed).
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_include_directories(engine_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(engine_bench PRIVATE tamsirel_dsp benchmark::benchmark)
target_compile_options(engine_bench PRIVATE ${TAMSIREL_WARNINGS})
