# SPDX-License-Identifier: MIT
# Every input of the fuzzer's corpus ends in the same state in the WebAssembly build of the rules,
# run by node, as in the native build.
if(NOT EXISTS "${WASM}")
  message(FATAL_ERROR "${WASM} is missing: build it first with bash scripts/web.sh")
endif()
execute_process(COMMAND "${NATIVE}" ${INPUTS} OUTPUT_VARIABLE native RESULT_VARIABLE native_status)
execute_process(COMMAND "${NODE}" "${WASM}" ${INPUTS} OUTPUT_VARIABLE wasm RESULT_VARIABLE wasm_status)
if(NOT native_status EQUAL 0 OR NOT wasm_status EQUAL 0)
  message(FATAL_ERROR "replay failed: native ${native_status}, WebAssembly ${wasm_status}")
endif()
if(NOT native STREQUAL wasm)
  message(FATAL_ERROR "the builds end differently.\nnative:\n${native}\nWebAssembly:\n${wasm}")
endif()
list(LENGTH INPUTS count)
message(STATUS "${count} inputs end alike:\n${native}")
