# Runs one libFuzzer target for SECONDS seconds over a fresh copy of the seeds in SEEDS,
# working in WORK. Fails when the fuzzer reports anything: a crash, a leak, undefined
# behaviour, running out of memory, or one input taking longer than TIMEOUT seconds.
# Called by the fuzz tests: cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DSECONDS=...
# -DTIMEOUT=... -P RunFuzzer.cmake

foreach(var FUZZER SEEDS WORK SECONDS TIMEOUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${var}=...")
    endif()
endforeach()

# FUZZ_SECONDS shortens a run for a quick local check; it never lengthens one.
if(DEFINED ENV{FUZZ_SECONDS})
    if(NOT "$ENV{FUZZ_SECONDS}" MATCHES "^[1-9][0-9]*$")
        message(FATAL_ERROR "FUZZ_SECONDS must be a positive whole number of seconds")
    endif()
    if($ENV{FUZZ_SECONDS} LESS SECONDS)
        set(SECONDS $ENV{FUZZ_SECONDS})
    endif()
endif()

if(NOT EXISTS ${FUZZER})
    message(FATAL_ERROR "${FUZZER} is not built")
endif()
file(GLOB seeds ${SEEDS}/*)
if(NOT seeds)
    message(FATAL_ERROR "No seeds in ${SEEDS}: every fuzz target needs a seed corpus")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)

message(STATUS "Fuzzing ${FUZZER} for ${SECONDS} s")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
        ASAN_OPTIONS=detect_leaks=1
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
        ${FUZZER} -max_total_time=${SECONDS} -timeout=${TIMEOUT} -detect_leaks=1
        -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); "
                        "the input is saved in ${WORK}/ (crash-*, leak-*, timeout-*, oom-*)")
endif()
