# Registers the test binary's tests with CTest one suite at a time: each CTest entry runs
# every test of one GoogleTest suite in one process, which saves a process start (large
# under the sanitizers) per test. Run after every build of the binary; writes CTEST_FILE.
# Arguments (-D): TEST_EXECUTABLE, CTEST_FILE, TEST_ENVIRONMENT (a ;-list, escaped as |).
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_EXECUTABLE} failed: ${rc}\n${listing}")
endif()
string(REPLACE "|" ";" environment "${TEST_ENVIRONMENT}")
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line is unindented and ends with "." (a typed suite adds "  # TypeParam ...").
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([=[${suite}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n")
    string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [=[${environment}]=])\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
