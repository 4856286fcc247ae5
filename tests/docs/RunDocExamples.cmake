# Installs the build into a folder of its own and runs a document's examples with the
# installed program (run-examples tells how they are marked and compared):
#   cmake -DBUILD=... -DSOURCE=... -DDOC=docs/scripting.md|man -DWORK=... -P RunDocExamples.cmake
# DOC "man" is the installed manual page, whose examples name the install's own folders; a
# markdown document names /usr, the package's prefix, which is rewritten to the install's.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
set(rewrite)
if(DOC STREQUAL "man")
  set(doc ${WORK}/probix.1)
  set(shown ${SOURCE}/docs/probix.1.in) # configured line for line
  execute_process(COMMAND gzip -dc ${prefix}/share/man/man1/probix.1.gz OUTPUT_FILE ${doc}
    COMMAND_ERROR_IS_FATAL ANY)
else()
  set(doc ${SOURCE}/${DOC})
  set(shown ${doc})
  set(rewrite /usr ${prefix})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PATH=${prefix}/bin:$ENV{PATH} PROBIX_SOURCE=${SOURCE} DOC_NAME=${shown}
          bash ${CMAKE_CURRENT_LIST_DIR}/run-examples ${doc} ${WORK}/run ${rewrite}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the examples of ${DOC} do not run as the document shows")
endif()
