# One ctest test per GoogleTest suite: `add_suite_tests(target LABEL label)` lists the suites of a
# test executable after each link and registers `<Suite>` as a test that runs the executable with
# --gtest_filter=<Suite>.*. A start of a test executable costs far more than most cases, so a
# process per suite keeps the run proportional to its work; a failing test names the suite, and
# its output names the case. Run as a script (-P), this file writes the ctest file for one
# executable.
#
# A suite whose name starts with "Soak" is a long run (tens of minutes): it gets the label "soak"
# instead, an hour's timeout, and reports "Skipped" when it skips itself. The dev test preset leaves
# the label out; `ctest --preset soak` (./test.sh --soak) runs only it.

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT 60
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    file(REMOVE "${CTEST_FILE}")
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}${errors}")
  endif()

  # A suite line is "Suite." at the start of a line (parameterised and typed suites add
  # "Prefix/" or "/N", and a "  # TypeParam = ..." comment); its cases follow, indented.
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$" AND NOT line MATCHES "^DISABLED_")
      string(REGEX REPLACE "\\..*$" "" suite "${line}")
      set(properties "LABELS [==[${TEST_LABEL}]==]")
      if(suite MATCHES "^Soak")
        set(properties "LABELS soak TIMEOUT 3600 SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
      endif()
      string(APPEND content
        "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
        " ${properties})\n")
    endif()
  endforeach()
  file(WRITE "${CTEST_FILE}" "${content}")
  return()
endif()

set(SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(add_suite_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "TEST_LABEL=${arg_LABEL}"
            -D "CTEST_FILE=${ctest_file}"
            -P "${SUITE_TESTS_SCRIPT}"
    VERBATIM)
  # The listing runs after a link, so a change to this script must relink to take effect.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${SUITE_TESTS_SCRIPT}")
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
