# SPDX-License-Identifier: MIT
# Brings the browser build in BUILD (a folder of the test suite's build) up to date for the browser
# tests: configures it from SOURCE with the web preset if it has never been configured, then
# builds it.
if(NOT EXISTS "${BUILD}/CMakeCache.txt")
  execute_process(COMMAND ${CMAKE_COMMAND} --preset web -B ${BUILD} WORKING_DIRECTORY ${SOURCE}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not configure the browser build in ${BUILD}")
  endif()
endif()
# As many jobs as the suite's own build was given (CMAKE_BUILD_PARALLEL_LEVEL, which cmake --build
# reads), or two.
set(jobs -j2)
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(jobs "")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} ${jobs} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not build the browser edition in ${BUILD}")
endif()
