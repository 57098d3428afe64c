# Speed of the processor's audio path. Built by scripts/build.sh; run by hand.
# It drives the processor with the unit tests' host stand-ins, built on hostkit.
add_executable(processor_bench ${CMAKE_CURRENT_LIST_DIR}/processor_bench.cpp)
target_include_directories(processor_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/processor)
target_link_libraries(processor_bench PRIVATE tamsirel_processor hostkit benchmark::benchmark benchmark::benchmark_main)
target_compile_options(processor_bench PRIVATE ${TAMSIREL_WARNINGS})
