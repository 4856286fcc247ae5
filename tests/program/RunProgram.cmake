# Runs the program once and checks its exit status, the first line of its standard error and
# its standard output:
#   cmake -DPROGRAM=... -DWORK=... -DEXIT=N [-DARGS=a|b|c] [-DENV=A=1|B=|-C] [-DSTDERR=line]
#         [-DSTDOUT=regex] [-DMKFIFO=path] [-DFSIZE=bytes] [-DTIMEOUT=seconds] -P RunProgram.cmake
# In ARGS and ENV, "|" separates the entries and {work} stands for the run's own folder. An
# ENV entry "-NAME" unsets NAME. STDERR empty means standard error must be empty. FSIZE runs
# the program under that file-size limit (prlimit). TIMEOUT ends a program that runs longer
# (a failure), so that a hang leaves no program behind.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A regular file where a folder is expected, for paths that can be neither created nor opened.
file(WRITE ${WORK}/plain "not a folder\n")
if(DEFINED MKFIFO)
  string(REPLACE "{work}" "${WORK}" MKFIFO "${MKFIFO}")
  execute_process(COMMAND mkfifo ${MKFIFO} COMMAND_ERROR_IS_FATAL ANY)
endif()

foreach(list ARGS ENV)
  string(REPLACE "{work}" "${WORK}" ${list} "${${list}}")
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()
string(REPLACE "{work}" "${WORK}" STDERR "${STDERR}")
set(env_args)
foreach(entry IN LISTS ENV)
  if(entry MATCHES "^-(.*)")
    list(APPEND env_args --unset=${CMAKE_MATCH_1})
  else()
    list(APPEND env_args ${entry})
  endif()
endforeach()

set(limit)
if(DEFINED FSIZE)
  set(limit prlimit --fsize=${FSIZE} --)
endif()
set(timeout)
if(DEFINED TIMEOUT)
  set(timeout TIMEOUT ${TIMEOUT})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env_args} ${limit} ${PROGRAM} ${ARGS}
  WORKING_DIRECTORY ${WORK} ${timeout}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("exit ${rc}\n--- stdout\n${out}--- stderr\n${err}---")

if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit ${rc}, expected ${EXIT}")
endif()
string(FIND "${err}" "\n" eol)
string(SUBSTRING "${err}" 0 ${eol} first)
if(NOT first STREQUAL "${STDERR}")
  message(FATAL_ERROR "the first line on standard error is\n  ${first}\nexpected\n  ${STDERR}")
endif()
# Every line on standard error is the program's own message.
string(REPLACE ";" "," err_text "${err}")
string(REGEX MATCHALL "[^\n]*\n" err_lines "${err_text}")
foreach(line IN LISTS err_lines)
  if(NOT line MATCHES "^probix: ")
    message(FATAL_ERROR "a line on standard error does not start with \"probix: \": ${line}")
  endif()
endforeach()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "standard output does not match ${STDOUT}")
endif()
