# Runs the shipped port test on a card and checks its JUnit report:
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DEXPECTED_EXIT=... -DXMLLINT=... -DSCHEMAS=a.xsd;b.xsd
#         [-DSIM=positions] -DFXS=FIRST-LAST -DFXO=FIRST-LAST [-DFAILING=names] [-DPROGRESS=ON]
#         -P RunPortTest.cmake
# The report must be valid XML of the JUnit shape (each of the schemas), list one case per port of the
# ranges and the script's own case, and fail exactly the FAILING cases. With PROGRESS (a run of
# many seconds) standard error must show the progress lines.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(run --script ${SCRIPT} --virtual-time --profile ${WORK}/profile.ini --report ${WORK}/report.xml)
if(SIM)
  list(APPEND run --sim ${SIM})
endif()
execute_process(COMMAND ${PROGRAM} ${run} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "${EXPECTED_EXIT}")
  message(FATAL_ERROR "exit ${rc}, expected ${EXPECTED_EXIT}")
endif()

foreach(schema IN LISTS SCHEMAS)
  execute_process(COMMAND ${XMLLINT} --noout --schema ${schema} ${WORK}/report.xml
    RESULT_VARIABLE valid ERROR_VARIABLE why)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "the report is not valid against ${schema}: ${why}")
  endif()
endforeach()

# Every case by name, in the report's order; and the names of those that did not pass.
function(case_names xpath result)
  execute_process(COMMAND ${XMLLINT} --xpath ${xpath} ${WORK}/report.xml
    OUTPUT_VARIABLE text RESULT_VARIABLE found ERROR_QUIET)
  string(REGEX MATCHALL "name=\"[^\"]*\"" names "${text}")
  list(TRANSFORM names REPLACE "^name=\"(.*)\"$" "\\1")
  set(${result} "${names}" PARENT_SCOPE)
endfunction()
case_names("//testcase/@name" cases)
case_names("//testcase[failure or error]/@name" failed)

get_filename_component(script_case ${SCRIPT} NAME_WE) # the checks outside every test block
set(wanted ${script_case})
foreach(kind FXS FXO)
  if(${kind})
    string(REPLACE "-" ";" range ${${kind}})
    list(GET range 0 first)
    list(GET range 1 last)
    foreach(n RANGE ${first} ${last})
      list(APPEND wanted "${kind} port ${n}")
    endforeach()
  endif()
endforeach()
list(SORT wanted)
list(SORT cases)
if(NOT cases STREQUAL wanted)
  message(FATAL_ERROR "the report lists the cases\n  ${cases}\nand not\n  ${wanted}")
endif()
if(NOT "${failed}" STREQUAL "${FAILING}")
  message(FATAL_ERROR "the report fails [${failed}], and not [${FAILING}]")
endif()
# The text lines name the broken port's check too.
foreach(name IN LISTS FAILING)
  string(REGEX REPLACE "^.* port " "" n "${name}")
  if(NOT out MATCHES "FAIL line [^\n]*expect cell ${n} \"Type\"")
    message(FATAL_ERROR "no FAIL line names channel ${n}'s type")
  endif()
endforeach()
if(PROGRESS AND NOT err MATCHES "probix: [0-9]+ test cases done, running \"FX[SO] port [0-9]+\"\n")
  message(FATAL_ERROR "a long run shows no progress on standard error")
endif()
