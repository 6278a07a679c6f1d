# Runs each program on INPUT and prints its name and count; a program built for another processor
# runs through EMULATOR.
file(READ ${INPUT} input_text)
message("input (${INPUT}):\n${input_text}")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${EMULATOR} ${BIN_DIR}/${program} INPUT_FILE ${INPUT}
                  OUTPUT_VARIABLE count RESULT_VARIABLE status)
  string(STRIP "${count}" count)
  message("${program}: ${count}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} exited with status ${status}")
  endif()
endforeach()
