# One CTest test for each GoogleTest suite of a test program, rather than one for each test.
#
# A test of its own per case cost a process start each (a Qt application, and under the
# sanitizers a slow start), which took more time than many of the tests themselves. A suite
# runs as `program --gtest_filter=Suite.*`; a failure still names the failing case in the
# output. After each build of the program, its list of suites is read from
# `program --gtest_list_tests` into a file CTest reads as it starts.
#
#   cse_add_gtest_suites(target [ENVIRONMENT VAR=value ...] [TIMEOUT seconds])
#
# ENVIRONMENT is set while listing and while running. The names of the tests made are kept
# in the CTest variable <target>_TESTS, for scripts CTest reads after this one.

set(CSE_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListGTestSuites.cmake)

function(cse_add_gtest_suites target)
    cmake_parse_arguments(arg "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 600)
    endif()
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    string(JOIN "|" environment ${arg_ENVIRONMENT})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND}
            -DPROGRAM=$<TARGET_FILE:${target}>
            -DTARGET=${target}
            -DOUTPUT=${list_file}
            -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
            -DTIMEOUT=${arg_TIMEOUT}
            "-DENVIRONMENT=${environment}"
            -P ${CSE_GTEST_SUITES_SCRIPT}
        BYPRODUCTS ${list_file}
        VERBATIM)
    # Before the first build there is no list yet: a test of that name says so.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(WRITE ${include_file}
        "if(EXISTS [==[${list_file}]==])\n"
        "    include([==[${list_file}]==])\n"
        "else()\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
