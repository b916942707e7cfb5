# SPDX-License-Identifier: MIT
# Compiles TEXT again into OUTPUT with COMPILER and fails unless the result equals the BUILT table
# byte for byte: the same text always gives the same table.
execute_process(COMMAND ${COMPILER} ${TEXT} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the compiler failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${BUILT} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${BUILT} is not what ${TEXT} compiles to: rebuild")
endif()
get_filename_component(name ${BUILT} NAME)
message(STATUS "${name} compiles byte for byte")
