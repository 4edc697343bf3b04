# Fails when the window-test program holds a suite that has no test of its
# own in ctest, which would leave its tests unrun.
#   cmake -DPROGRAM=gui_tests -DSUITES=A,B -P CheckSuites.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" SUITES "${SUITES}")
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(missing)
foreach(line IN LISTS lines)
  # Suite lines start at the margin and end with a dot: "Prefix/Suite." or "Suite.".
  if(line MATCHES "^([A-Za-z0-9_]+/)?([A-Za-z0-9_]+)\\.")
    if(NOT CMAKE_MATCH_2 IN_LIST SUITES)
      list(APPEND missing ${CMAKE_MATCH_2})
    endif()
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "window-test suites with no ctest entry: ${missing}")
endif()
