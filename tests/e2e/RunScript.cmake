# Runs one end-to-end script: cmake -DPROGRAM=... -DSCRIPT=... -DEXPECTED_EXIT=... -DWORK=...
# With SCRIPT empty it runs the built-in demo, in real time, as an offscreen start does.
if(SCRIPT)
  get_filename_component(dir ${SCRIPT} DIRECTORY)
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(run --script ${SCRIPT})
  if(NOT name MATCHES "realtime")
    list(APPEND run --virtual-time)
  endif()
  # The bench window's scripts that run to their end leave its screenshot as well.
  if(name MATCHES "^bench_window")
    list(APPEND run --screenshot-bench ${WORK}/bench.png)
  endif()
else()
  set(dir ${CMAKE_CURRENT_LIST_DIR})
  set(name demo)
  set(run)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${dir}/${name}.ini)
  file(COPY_FILE ${dir}/${name}.ini ${WORK}/profile.ini)
endif()
# NAME.bench.ini, when there is one, sets up the simulated card.
if(EXISTS ${dir}/${name}.bench.ini)
  list(APPEND run --bench-file ${dir}/${name}.bench.ini)
endif()
# The script runs in its work folder, with copies of the folder's data files (sounds to say
# or play), so that what it records lands there and not in the source tree.
file(GLOB data LIST_DIRECTORIES false ${dir}/*)
list(FILTER data EXCLUDE REGEX "(\\.pbx|\\.probix|\\.xsd|\\.expect|\\.ini|\\.cmake|/CMakeLists\\.txt)$")
if(data)
  file(COPY ${data} DESTINATION ${WORK})
endif()

execute_process(
  COMMAND ${PROGRAM} ${run} --profile ${WORK}/profile.ini
          --screenshot ${WORK}/screen.png --event-log ${WORK}/events.log
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")

if(NOT rc STREQUAL "${EXPECTED_EXIT}")
  message(FATAL_ERROR "${name}: exit ${rc}, expected ${EXPECTED_EXIT}")
endif()
# The summary is the script's last line, whatever the outcome (the demo prints where its
# screenshot went after it).
set(summary "(^|\n)[0-9]+ passed, [0-9]+ failed\n")
if(SCRIPT)
  string(APPEND summary "$")
endif()
if(NOT out MATCHES "${summary}")
  message(FATAL_ERROR "${name}: the output does not end with the summary line")
endif()
if(NOT EXISTS ${WORK}/screen.png)
  message(FATAL_ERROR "${name}: no screenshot was written")
endif()
if(name MATCHES "^bench_window" AND NOT EXISTS ${WORK}/bench.png)
  message(FATAL_ERROR "${name}: no screenshot of the bench window was written")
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
