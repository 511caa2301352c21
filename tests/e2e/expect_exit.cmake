# Runs the chess program with ARGS ('|'-separated) and checks its exit code
# and that its error output contains SAYS.
#   cmake -DCHESS=... -DARGS="--headless" -DEXIT=2 -DSAYS="needs --script" -P expect_exit.cmake
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${CHESS}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "chess ${args}: exit ${status}, not ${EXIT}\n${out}${err}")
endif()
string(FIND "${err}" "${SAYS}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "chess ${args}: the error output does not say \"${SAYS}\":\n${err}")
endif()
