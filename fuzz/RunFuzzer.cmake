# Runs one libFuzzer target for exactly RUNS executions with the fixed SEED over a scratch copy
# of CORPUS (new inputs land in the copy, never in the repository); crashes go to SCRATCH too.
#   cmake -DFUZZER=exe -DCORPUS=dir -DSCRATCH=dir -DRUNS=n -DSEED=s -P RunFuzzer.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/corpus" "${SCRATCH}/artifacts")
file(GLOB seeds "${CORPUS}/*")
if(seeds)
    file(COPY ${seeds} DESTINATION "${SCRATCH}/corpus")
endif()
execute_process(
    COMMAND "${FUZZER}" -runs=${RUNS} -seed=${SEED} -max_len=4096 -timeout=20 -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix=${SCRATCH}/artifacts/ "${SCRATCH}/corpus"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input is in ${SCRATCH}/artifacts")
endif()
