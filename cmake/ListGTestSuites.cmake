# Writes the CTest script that adds one test per GoogleTest suite of PROGRAM (see
# GTestSuites.cmake). Called after each build:
#   cmake -DPROGRAM=... -DTARGET=... -DOUTPUT=... -DWORKING_DIRECTORY=... -DTIMEOUT=...
#         -DENVIRONMENT="A=1|B=2" -P ListGTestSuites.cmake

foreach(var PROGRAM TARGET OUTPUT WORKING_DIRECTORY TIMEOUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ListGTestSuites.cmake needs -D${var}=...")
    endif()
endforeach()
string(REPLACE "|" ";" environment "${ENVIRONMENT}")

# Listing runs no test; a leak report of a sanitizer build at its exit is not a finding.
# A program just linked can for a moment not be started ("text file busy": another job of
# a parallel build forked while the linker held it open), so a failed start is tried again.
foreach(attempt RANGE 1 5)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${environment} ASAN_OPTIONS=detect_leaks=0
            ${PROGRAM} --gtest_list_tests
        WORKING_DIRECTORY ${WORKING_DIRECTORY}
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result
        TIMEOUT 120)
    if(result EQUAL 0 OR NOT "${result}${errors}" MATCHES "busy")
        break()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
endforeach()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# A suite's line is its name and a dot at the start of the line ("Suite." or, for a
# parameterised one, "Prefix/Suite.", maybe followed by "  # TypeParam = ..."); its cases
# follow, indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT suites)
    message(FATAL_ERROR "${PROGRAM} lists no test suite:\n${listing}")
endif()

set(script "# Made by ListGTestSuites.cmake from ${PROGRAM} --gtest_list_tests\n")
set(names)
foreach(suite IN LISTS suites)
    set(name "${TARGET}.${suite}")
    list(APPEND names "${name}")
    string(APPEND script
        "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
        " TIMEOUT ${TIMEOUT} LABELS ${TARGET}")
    if(environment)
        string(APPEND script " ENVIRONMENT [==[${environment}]==]")
    endif()
    string(APPEND script ")\n")
endforeach()
string(APPEND script "set(${TARGET}_TESTS [==[${names}]==])\n")
file(WRITE ${OUTPUT} "${script}")
