# SPDX-License-Identifier: MIT
# Brings the browser build in BUILD up to date for the browser tests: configures it from SOURCE
# with the web preset if it has never been configured, then builds it.
if(NOT EXISTS "${BUILD}/CMakeCache.txt")
  execute_process(COMMAND ${CMAKE_COMMAND} --preset web -B ${BUILD} WORKING_DIRECTORY ${SOURCE}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not configure the browser build in ${BUILD}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j2 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not build the browser edition in ${BUILD}")
endif()
