# Read by cpack for each package it builds: the Debian package's Depends, as dpkg-shlibdeps
# finds them for the program, the card library and the modules loaded when first needed (the
# sound output, the card's signal libraries): these, found through the program's RUNPATH or
# beside the card library, belong to no other package.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(STRINGS "${CPACK_PROBIX_LINKED_FILES}" linked)
string(RANDOM LENGTH 8 tag)
get_filename_component(work "${CPACK_PROBIX_LINKED_FILES}" DIRECTORY)
set(work "${work}/shlibdeps-${tag}")
file(WRITE "${work}/debian/control" "") # dpkg-shlibdeps runs in a source package's folder
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${linked}
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${work}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${rc}):\n${out}${err}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
