# Speed of the processor's audio path. Built by scripts/build.sh; run by hand.
add_executable(processor_bench ${CMAKE_CURRENT_LIST_DIR}/processor_bench.cpp)
target_link_libraries(processor_bench PRIVATE tamsirel_processor benchmark::benchmark benchmark::benchmark_main)
target_compile_options(processor_bench PRIVATE ${TAMSIREL_WARNINGS})
