# One fuzz target's short run for the test command: its seeds and then mutations of them, until RUNS inputs have run, with a fixed seed so that a run
# repeats. New inputs and any crash go below WORK, never into the corpus of the repository.
#
#   cmake -D FUZZER=<program> -D CORPUS=<dir> -D WORK=<dir> -D RUNS=<n>
#         [-D MAX_LEN=<bytes>] -P short_run.cmake
#
# RUNS 0 runs the seeds alone.

cmake_minimum_required(VERSION 3.25)

foreach(required FUZZER CORPUS WORK RUNS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "short_run.cmake needs -D ${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/new ${WORK}/seeds)

file(GLOB seeds LIST_DIRECTORIES false ${CORPUS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/seeds)

set(options -runs=${RUNS} -seed=1 -timeout=30 -print_final_stats=1 -artifact_prefix=${WORK}/)
if(DEFINED MAX_LEN)
    list(APPEND options -max_len=${MAX_LEN})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${WORK}/new ${WORK}/seeds RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a failing input (exit ${result}); it is kept in ${WORK}")
endif()
