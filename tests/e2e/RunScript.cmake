# Runs one end-to-end script: cmake -DPROGRAM=... -DSCRIPT=... -DEXPECTED_EXIT=... -DWORK=...
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${dir}/${name}.ini)
  file(COPY_FILE ${dir}/${name}.ini ${WORK}/profile.ini)
endif()

execute_process(
  COMMAND ${PROGRAM} --script ${SCRIPT} --virtual-time --profile ${WORK}/profile.ini
          --screenshot ${WORK}/screen.png --event-log ${WORK}/events.log
  WORKING_DIRECTORY ${dir}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")

if(NOT rc STREQUAL "${EXPECTED_EXIT}")
  message(FATAL_ERROR "${name}: exit ${rc}, expected ${EXPECTED_EXIT}")
endif()
# The summary is the last line of the output, whatever the outcome.
if(NOT out MATCHES "(^|\n)[0-9]+ passed, [0-9]+ failed\n$")
  message(FATAL_ERROR "${name}: the output does not end with the summary line")
endif()
if(NOT EXISTS ${WORK}/screen.png)
  message(FATAL_ERROR "${name}: no screenshot was written")
endif()
if(EXISTS ${dir}/${name}.expect)
  file(STRINGS ${dir}/${name}.expect wanted)
  foreach(line IN LISTS wanted)
    string(FIND "${out}${err}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the output lacks the line: ${line}")
    endif()
  endforeach()
endif()
