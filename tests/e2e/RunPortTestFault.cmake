# The shipped port test on a card with one broken port: it must fail that port's test case, and
# only that one, and its failure lines must name the port.
#   cmake -DPROGRAM=... -DSCRIPT=.../port-test.probix -DWORK=... -DPORT=N -DFAULT=name
#         -DCASE="FXS port N" -P RunPortTestFault.cmake
# The fault comes from a bench file, as a production line would break a port on purpose.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/bench.ini "; one broken port\n[port ${PORT}]\nfaults = ${FAULT}\n")
execute_process(
  COMMAND ${PROGRAM} --script ${SCRIPT} --virtual-time --profile ${WORK}/profile.ini
          --bench-file ${WORK}/bench.ini --report ${WORK}/report.xml
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "${FAULT} on port ${PORT}: exit ${rc}, expected 1 (a check failed)")
endif()
file(READ ${WORK}/report.xml report)
string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]*>[ \r\n]*<(failure|error)" failing "${report}")
list(TRANSFORM failing REPLACE "^<testcase name=\"([^\"]*)\".*$" "\\1")
if(NOT "${failing}" STREQUAL "${CASE}")
  message(FATAL_ERROR "${FAULT} on port ${PORT}: the report fails [${failing}], not [${CASE}]")
endif()
string(REGEX MATCHALL "FAIL [^\n]*" lines "${out}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "\\(N=${PORT}\\)" OR NOT line MATCHES " ${PORT} ")
    message(FATAL_ERROR "${FAULT} on port ${PORT}: a failure that does not name it: ${line}")
  endif()
endforeach()
if(NOT lines)
  message(FATAL_ERROR "${FAULT} on port ${PORT}: no FAIL line")
endif()
