# The configuration loader under libFuzzer (ConfigFuzz.cpp): raw configuration texts, and
# mutations of the shipped file's values; every configuration the loader accepts is played
# headless for 30 s of a wave with every tower kind built. Included by fuzz/CMakeLists.txt,
# which defines skerry_add_fuzzer. A match is played once per distinct accepted configuration,
# so 3000 executions take about half a minute on one core.
skerry_add_fuzzer(config_fuzz
    SOURCES ConfigFuzz.cpp
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/config
    RUNS 3000)
# The simulator and what it links: the game, its templates and the engine.
target_link_libraries(config_fuzz PRIVATE skerry_sim_lib)
