# SPDX-License-Identifier: MIT
# Regenerates a shipped data file into OUTPUT with its GENERATOR and fails unless the result equals
# the COMMITTED file byte for byte.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
get_filename_component(name ${COMMITTED} NAME)
get_filename_component(generator ${GENERATOR} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "data/${name} is not what tools/${generator} makes: run tools/regenerate-data.sh")
endif()
message(STATUS "${name} regenerates byte for byte")
