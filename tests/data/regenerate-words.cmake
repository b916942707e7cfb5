# SPDX-License-Identifier: MIT
# Regenerates words.dat into OUTPUT and fails unless it equals the committed file byte for byte.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "data/words.dat is not what tools/mkwords.py makes: run tools/regenerate-words.sh")
endif()
message(STATUS "words.dat regenerates byte for byte")
