# SPDX-License-Identifier: MIT
# How a test joins its tiers. Each label a test carries is a tier, which `ctest -L LABEL` runs and
# which has a target of its own, tier_LABEL, that builds every program the tier's tests run: a test
# added with plimo_test() or plimo_gtests() makes each of its labels' targets depend on the targets
# its command runs (as a command or inside $<TARGET_FILE:...>) and on any it NEEDS besides (what
# they build that the command reads, such as the translated manual pages). The quick build preset
# builds its tiers' targets, so a test added to one of those tiers is built with it and nothing
# else is.

# Makes the target of each of the labels depend on each of the targets given, but imported ones
# (such as Python3::Interpreter), which nothing builds.
function(plimo_tier_needs labels)
  foreach(label IN LISTS labels)
    if(NOT TARGET tier_${label})
      add_custom_target(tier_${label})
    endif()
    foreach(target IN LISTS ARGN)
      get_target_property(imported ${target} IMPORTED)
      if(NOT imported)
        add_dependencies(tier_${label} ${target})
      endif()
    endforeach()
  endforeach()
endfunction()

# plimo_test(NAME name LABELS label... [NEEDS target...] [ENVIRONMENT VAR=VALUE...]
#            COMMAND command [arg...])
# A test, as add_test() makes it, with its labels, its environment and its tiers' needs.
function(plimo_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "" NAME "LABELS;NEEDS;ENVIRONMENT;COMMAND")
  if(NOT test_NAME OR NOT test_LABELS OR NOT test_COMMAND OR test_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "plimo_test(NAME name LABELS label... [NEEDS target...] "
      "[ENVIRONMENT VAR=VALUE...] COMMAND command...) was given: ${ARGN}")
  endif()
  add_test(NAME ${test_NAME} COMMAND ${test_COMMAND})
  set_tests_properties(${test_NAME} PROPERTIES LABELS "${test_LABELS}")
  if(test_ENVIRONMENT)
    set_tests_properties(${test_NAME} PROPERTIES ENVIRONMENT "${test_ENVIRONMENT}")
  endif()
  set(needs ${test_NEEDS})
  foreach(argument IN LISTS test_COMMAND)
    if(TARGET ${argument})
      list(APPEND needs ${argument})
    endif()
    string(REGEX MATCHALL "\\$<TARGET_FILE:[^>]+>" files "${argument}")
    foreach(file IN LISTS files)
      string(REGEX REPLACE "^\\$<TARGET_FILE:(.+)>$" "\\1" target "${file}")
      list(APPEND needs ${target})
    endforeach()
  endforeach()
  plimo_tier_needs("${test_LABELS}" ${needs})
endfunction()

# plimo_gtests(target label...): the GoogleTest cases of the program, each a test with the labels
# given, listed by the program itself when the tests run.
function(plimo_gtests target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARGN}")
  plimo_tier_needs("${ARGN}" ${target})
endfunction()
