# SPDX-License-Identifier: MIT
# Regenerates data.dat into OUTPUT and fails unless it equals the committed file byte for byte.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "data/data.dat is not what tools/mkdata.py makes: run tools/regenerate-data.sh")
endif()
message(STATUS "data.dat regenerates byte for byte")
