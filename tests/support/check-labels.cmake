# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless every CTest case of the build folder carries exactly one of the labels: the cases
# of the labels add up to all cases, and none is left without one.
# cmake -D CTEST=<ctest> -D BUILD_DIR=<build folder> -D LABELS=<a;b;...> -P check-labels.cmake
cmake_minimum_required(VERSION 3.25)

function(count_cases out)
    # -FA: without the fixtures' cases that CTest adds to any choice of cases.
    execute_process(COMMAND ${CTEST} -N -FA ".*" ${ARGN} WORKING_DIRECTORY ${BUILD_DIR}
        OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0 OR NOT listing MATCHES "Total Tests: ([0-9]+)")
        message(FATAL_ERROR "ctest -N ${ARGN} failed in ${BUILD_DIR}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(${out}_listing "${listing}" PARENT_SCOPE)
endfunction()

count_cases(all)
set(sum 0)
foreach(label ${LABELS})
    count_cases(labelled -L "^${label}$")
    math(EXPR sum "${sum} + ${labelled}")
endforeach()
list(JOIN LABELS "|" any)
count_cases(unlabelled -LE "^(${any})$")
if(unlabelled GREATER 0)
    message(FATAL_ERROR "cases without any of the labels ${LABELS}:\n${unlabelled_listing}")
endif()
if(NOT sum EQUAL all)
    message(FATAL_ERROR "${all} cases, but ${sum} labels of ${LABELS}: some case has two")
endif()
message(STATUS "${all} cases, each with one label")
